/*
 * Checks how boxes fall, settle and tip under gravity. Each test builds its bodies in one Build
 * call, advances time with Simulate or Step, and reads pose and velocity back through handles.
 * Problems must be empty at the end, so a logged problem fails a test even when the poses look
 * right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::CreateBox;
using test::CreateGround;

TEST(Rigidbody, BoxFallsAndRestsOnTheGround) {
    test::TestWorld tw;
    Handle<Rigidbody> box;
    tw.Build([&](World& w) {
        CreateGround(w);
        box = &CreateBox(w, "Box", {0.0f, 3.0f, 0.0f});
    });
    tw.Simulate(0.5f);
    // Free fall covers 0.5 * 9.81 * 0.25 = 1.23 m in half a second, which puts the centre near
    // 1.77.
    EXPECT_LT(box->position().y, 2.0f) << "it falls";
    tw.Simulate(3.0f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f) << "it rests on top of the ground";
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(box->transform().position().y, box->position().y, 1e-4f) << "the transform shows the pose";
    EXPECT_EQ(tw.Problems(), "");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(Rigidbody, MovingTheCentreOfMassKeepsPoseAndInertiaThenTipsTheWayItSays) {
    test::TestWorld tw;
    Handle<Rigidbody> post;
    tw.Build([&](World& w) {
        test::CreateGround(w);
        post = &test::CreateBox(w, "Post", {0.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, 10.0f);
    });
    tw.Simulate(2.0f);
    const Vector3 pose = post->position();
    const Vector3 inertia = post->inertiaTensor();
    // High and beyond the +x edge of the base: the post must fall over that edge.
    post->SetCenterOfMass({0.35f, 0.8f, 0.0f});
    test::ExpectVectorNear(post->position(), pose, 1e-5f);
    test::ExpectVectorNear(post->inertiaTensor(), inertia, 1e-6f);
    // Adding the local offset to the position without rotating it works only because the post is
    // still upright here.
    test::ExpectVectorNear(post->worldCenterOfMass(), pose + Vector3{0.35f, 0.8f, 0.0f}, 1e-4f);
    tw.Step();
    EXPECT_LT(post->velocity().y, 0.05f) << "no pop at the shift";
    tw.Simulate(3.0f);
    // For a lean towards +x, up().x is the sine of the angle, so 0.7 means at least about 44
    // degrees.
    EXPECT_GT(post->transform().up().x, 0.7f) << "it tipped towards +x";
    EXPECT_EQ(tw.Problems(), "");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The contact pools are sized for a ride; a pile of bodies past them must still collide.
TEST(Rigidbody, MoreRestingBoxesThanTheContactPoolsHoldAllStandOnTheGround) {
    test::TestWorld tw;
    std::vector<Handle<Rigidbody>> boxes;
    tw.Build([&](World& w) {
        test::CreateGround(w);
        // This makes 400 boxes, spaced 2 m apart so that each touches only the ground, and dropped
        // 0.3 m above their resting height.
        for (int x = 0; x < 20; ++x)
            for (int z = 0; z < 20; ++z)
                boxes.push_back(&test::CreateBox(w, "Box", {x * 2.0f - 20.0f, 0.8f, z * 2.0f - 20.0f}));
    });
    tw.Simulate(1.5f);
    int resting = 0;
    for (const Handle<Rigidbody>& b : boxes)
        if (std::abs(b->position().y - 0.5f) < 0.02f) ++resting;
    EXPECT_EQ(resting, static_cast<int>(boxes.size())) << "every box rests on top of the ground";
    EXPECT_EQ(tw.Problems(), "");
}

}  // namespace
}  // namespace ks
