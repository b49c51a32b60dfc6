/*
 * Checks how transforms combine with their parents, using small poses whose results can be worked
 * out by hand. Each test builds objects in its own World through Make, then compares local and
 * world values. Vectors are compared with a tolerance because rotations round.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "support/expect_math.h"

#include "engine/core/world.h"

namespace ks {
namespace {

using test::ExpectVectorNear;

struct Transforms : ::testing::Test {
    World world;
    // A null parent makes a root object. The reference points into the fixture's world, which
    // outlives the test body.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.CreateObject(name, parent).transform();
    }
};

TEST_F(Transforms, WorldPoseComposesParentScaleRotationAndPosition) {
    Transform& parent = Make("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("c", &parent);
    child.SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) becomes (0,0,2), then (2,0,0), then
    // (12,0,0).
    ExpectVectorNear(child.position(), {12, 0, 0});  // +z turned to +x, doubled
    ExpectVectorNear(child.forward(), {1, 0, 0});
    ExpectVectorNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    child.SetPosition({10, 4, 0});
    // The inverse order: (10,4,0) less the parent's position is (0,4,0), the turn about y leaves
    // it alone, and halving gives (0,2,0).
    ExpectVectorNear(child.localPosition(), {0, 2, 0});
    ExpectVectorNear(parent.TransformDirection(Vector3::forward()), {1, 0, 0});
    // Vectors take the parent's scale while directions do not; neither takes its position.
    ExpectVectorNear(parent.TransformVector(Vector3::forward()), {2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Transform& parent = Make("p");
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quaternion::Euler(0, 180, 0));
    Transform& a = Make("a");
    a.SetPosition({1, 1, 1});
    a.SetParent(&parent, true);
    ExpectVectorNear(a.position(), {1, 1, 1});
    Transform& b = Make("b");
    b.SetLocalPosition({1, 1, 1});
    b.SetParent(&parent, false);
    ExpectVectorNear(b.localPosition(), {1, 1, 1});
    // The half turn about y makes (1,1,1) into (-1,1,-1), and adding the parent's x of 5 gives
    // (4,1,-1).
    ExpectVectorNear(b.position(), {4, 1, -1});
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(&parent.GetChild(1), &b);
    parent.SetParent(&b);  // a cycle is refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(Transforms, RotateInSelfAndWorldSpace) {
    Transform& t = Make("t");
    t.SetRotation(Quaternion::Euler(0, 0, 90));  // rolled: local up points along -x
    t.Rotate({0, 90, 0}, Space::Self);           // yaw about the local up
    ExpectVectorNear(t.forward(), {0, 1, 0});
    Transform& u = Make("u");
    u.SetRotation(Quaternion::Euler(0, 0, 90));
    u.Rotate({0, 90, 0}, Space::World);  // yaw about world up
    ExpectVectorNear(u.forward(), {1, 0, 0});
    ExpectVectorNear(u.eulerAngles(), {0, 90, 90}, 1e-3f);
}

TEST_F(Transforms, ZeroQuaternionReadsAsIdentity) {
    Transform& t = Make("t");
    // A quaternion of length zero cannot be normalised, so it needs its own case.
    t.SetRotation(Quaternion{0, 0, 0, 0});
    EXPECT_EQ(t.rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace ks
