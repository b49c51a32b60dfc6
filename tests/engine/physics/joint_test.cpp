/*
 * Builds a two-link limb from a prefab, once with a hinge and once with a character joint, and
 * steps the physics to see that the joint holds the links together and stops the swing near its
 * limit. Two copies stand side by side: one is kicked and the other must stay at rest, so a joint
 * tied to the wrong copy's upper link would show.
 */
#include <gtest/gtest.h>

#include "engine/core/prefab.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_scene.h"
#include "support/test_world.h"

namespace ks {
namespace {

/// A two-link limb: an upper capsule and a lower one hanging from its end by a joint.
Prefab LimbPrefab(bool hinge) {
    // The flag is captured by value because the lambda is kept in the prefab and runs after
    // LimbPrefab has returned.
    return {"Limb", [hinge](GameObject& root) {
                World& w = World::current();
                root.AddComponent<CapsuleCollider>().SetRadius(0.1f);
                root.GetComponent<CapsuleCollider>()->SetHeight(0.8f);
                Rigidbody& upper = root.AddComponent<Rigidbody>();
                upper.SetMass(5.0f);
                upper.SetIsKinematic(true);  // held still: the lower link swings from it
                GameObject& lower = w.CreateObject("Lower", &root.transform());
                lower.transform().SetLocalPosition({0.0f, -0.8f, 0.0f});
                lower.AddComponent<CapsuleCollider>().SetHeight(0.8f);
                lower.GetComponent<CapsuleCollider>()->SetRadius(0.1f);
                lower.AddComponent<Rigidbody>().SetMass(3.0f);
                if (hinge) {
                    HingeJoint& j = lower.AddComponent<HingeJoint>();
                    j.SetConnectedBody(&upper);
                    // The anchor is in the lower link's frame, 0.4 above its centre. That centre
                    // is 0.8 below the root, so the pivot lies 0.4 below the root, at the end of
                    // the upper capsule of height 0.8.
                    j.SetAnchor({0.0f, 0.4f, 0.0f});
                    j.SetAxis({1.0f, 0.0f, 0.0f});
                    j.SetUseLimits(true);
                    j.SetLimits({-30.0f, 30.0f});
                } else {
                    CharacterJoint& j = lower.AddComponent<CharacterJoint>();
                    j.SetConnectedBody(&upper);
                    j.SetAnchor({0.0f, 0.4f, 0.0f});
                    j.SetAxis({0.0f, 1.0f, 0.0f});
                    j.SetSwingLimits({25.0f}, {25.0f});
                }
            }};
}

TEST(Joint, CopiesOfATemplateWithJointsHoldTheirLinksTogetherWithinTheLimits) {
    for (const bool hinge : {true, false}) {
        SCOPED_TRACE(hinge ? "hinge" : "character joint");
        test::TestWorld tw;
        const Prefab limb = LimbPrefab(hinge);
        Handle<GameObject> a, b;
        tw.Build([&](World&) {
            a = Instantiate(limb, {0.0f, 5.0f, 0.0f});
            b = Instantiate(limb, {3.0f, 5.0f, 0.0f});
        });
        ASSERT_EQ(a->name(), "Limb(Clone)");
        Handle<Rigidbody> lower = b->transform().Find("Lower")->gameObject().GetComponent<Rigidbody>();
        // A kick along z turns the link about x, which is the hinge's axis, so the hinge is free
        // to follow it.
        lower->SetVelocity({0.0f, 0.0f, 6.0f});  // kick the lower link forwards
        float maxSwing = 0.0f;
        for (int i = 0; i < 150; ++i) {
            tw.Step();
            const Vector3 down = -(lower->rotation() * Vector3::up());
            maxSwing = Mathf::Max(maxSwing, Vector3::Angle(down, Vector3::down()));
            // The joint's pivot stays at the upper link's end.
            const Vector3 pivot = lower->transform().TransformPoint({0.0f, 0.4f, 0.0f});
            // The root of b is at y = 5, so its pivot belongs at 5 - 0.4 = 4.6. ASSERT ends the
            // test at the first tick in which the links part.
            ASSERT_LT(Vector3::Distance(pivot, {3.0f, 4.6f, 0.0f}), 0.05f) << "tick " << i;
        }
        // The lower bound keeps a joint that is locked stiff from passing. The limits are 30
        // degrees for the hinge and 25 for the character joint, so 35 leaves 5 or 10 degrees of
        // give.
        EXPECT_GT(maxSwing, 10.0f) << "it swings";
        EXPECT_LT(maxSwing, 35.0f) << "within the limit (and a little give)";
        Handle<Rigidbody> other = a->transform().Find("Lower")->gameObject().GetComponent<Rigidbody>();
        EXPECT_LT(Vector3::Distance(other->position(), {0.0f, 4.2f, 0.0f}), 0.05f)
            << "the untouched copy hangs still";
        EXPECT_EQ(tw.Problems(), "");
    }
}

}  // namespace
}  // namespace ks
