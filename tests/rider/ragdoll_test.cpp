// The crash ragdoll and the comeback: one copy per crash in the rider's pose with the bike's velocity,
// none after a restart, and a body that holds together.

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/rigidbody.h"
#include "rider/my_biker_mecanic.h"
#include "rider/ragdoll_bones.h"
#include "rider/rider_fixture.h"
#include "support/expect_math.h"

namespace kickstand {
namespace {

TEST(Ragdoll, CrashWhileSteeringHardLeftLeavesACopyInTheRidersPoseAndPlace) {
    test::RiddenBikeWithRider r;
    r.hub->Vertical = 0.9f;
    r.Ride(1.5f);
    r.hub->Horizontal = -1.0f;
    r.Ride(0.2f);
    ks::Transform& rider = r.rider.rider->transform();
    std::array<ks::Quaternion, kRagdollBones.size()> pose;
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i)
        pose[i] = rider.Find(kRagdollBones[i])->localRotation();

    r.Crash();  // the pose above is what the last animation pass left, the one the crash sees
    // The rider's own place does not change after the frame's physics and sway, where the crash saw it.
    const ks::Vector3 where = rider.position();
    const ks::Quaternion facing = rider.rotation();

    ASSERT_EQ(r.RagdollCount(), 1);
    EXPECT_TRUE(r.component().ragdollLaunched);
    EXPECT_FALSE(rider.Find("metarig/hips")->gameObject().activeSelf()) << "the animated body is hidden";
    ks::Transform& copy = r.component().RagdollCopy()->transform();
    EXPECT_EQ(copy.gameObject().name(), "char_ragDoll(Clone)");
    EXPECT_LT(ks::Vector3::Distance(copy.position(), where), 1e-4f);
    EXPECT_LT(ks::Quaternion::Angle(copy.rotation(), facing), 0.01f);
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i) {
        SCOPED_TRACE(kRagdollBones[i]);
        EXPECT_LT(ks::Quaternion::Angle(copy.Find(kRagdollBones[i])->localRotation(), pose[i]), 0.01f);
    }
    EXPECT_NE(pose[0], ks::Quaternion::identity()) << "the lean shows in the hips";
    EXPECT_EQ(r.tw.Problems(), "");
}

TEST(Ragdoll, CopyLeavesWithTheBikesVelocityAndHoldsTogether) {
    test::RiddenBikeWithRider r;
    r.hub->Vertical = 1.0f;
    ASSERT_TRUE(r.RideUntilKmh(40.0f));
    const ks::Vector3 v = r.bike.body->velocity();
    r.hub->Vertical = 0.0f;
    r.Crash();
    const float crashedAtZ = r.rider.rider->transform().position().z;
    r.tw.Step();  // the bodies take their first step
    ks::Transform& copy = r.component().RagdollCopy()->transform();
    const ks::Rigidbody& hips = *copy.Find("metarig/hips")->gameObject().GetComponent<ks::Rigidbody>();
    EXPECT_LT(ks::Vector3::Distance(hips.velocity(), v), 1.0f) << "he flies on at the bike's speed";

    r.Ride(4.0f);
    // Every joint keeps its bones together: each child bone's origin stays at its place on the parent.
    const struct {
        const char* child;
        const char* parent;
        ks::Vector3 offset;
    } links[] = {
        {"metarig/hips/thigh.L/shin.L", "metarig/hips/thigh.L", {0.0f, -0.44f, 0.0f}},
        {"metarig/hips/thigh.R/shin.R", "metarig/hips/thigh.R", {0.0f, -0.44f, 0.0f}},
        {"metarig/hips/spine/chest/upper_arm.L/forearm.L",
         "metarig/hips/spine/chest/upper_arm.L",
         {0.0f, -0.31f, 0.0f}},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.child);
        const ks::Vector3 expected = copy.Find(l.parent)->TransformPoint(l.offset);
        EXPECT_LT(ks::Vector3::Distance(copy.Find(l.child)->position(), expected), 0.05f);
    }
    EXPECT_LT(hips.velocity().magnitude(), 1.0f) << "he comes to rest";
    EXPECT_GT(hips.transform().position().z, crashedAtZ + 2.0f) << "thrown forward, not dropped on the spot";
    EXPECT_EQ(r.tw.Problems(), "");
}

TEST(Ragdoll, EachCrashMakesOneCopyAndTheRestartLeavesNone) {
    test::RiddenBikeWithRider r;
    r.Ride(0.5f);
    for (int crash = 0; crash < 2; ++crash) {
        SCOPED_TRACE(crash);
        r.Crash();
        r.Ride(0.5f);
        EXPECT_EQ(r.RagdollCount(), 1);
        r.HoldRestart();
        r.tw.Step();  // destroys land at the end of the frame
        EXPECT_EQ(r.RagdollCount(), 0);
        EXPECT_FALSE(r.component().ragdollLaunched);
        EXPECT_TRUE(r.riderBone("metarig/hips").gameObject().activeSelf());
        EXPECT_FALSE(r.bikeComponent().crashed);
    }
}

TEST(Ragdoll, RestartWithNoRagdollOutOnlyKeepsTheRiderShown) {
    test::RiddenBikeWithRider r;
    const std::size_t objects = r.tw.world().objectCount();
    r.HoldRestart();
    EXPECT_EQ(r.tw.world().objectCount(), objects);
    EXPECT_TRUE(r.riderBone("metarig/hips").gameObject().activeSelf());
    EXPECT_FALSE(r.component().ragdollLaunched);
}

TEST(Ragdoll, OnlyTheSetUpsOwnBikeNameThrowsTheRiderOff) {
    const struct {
        const char* why;
        BikeSetUp setUp;
        const char* bikeName;
        bool ragdoll;
    } cases[] = {
        {"first set-up on rigid_bike", BikeSetUp::First, "rigid_bike", true},
        {"first set-up on another name", BikeSetUp::First, "rigid_bike1", false},
        {"second set-up on rigid_bike1", BikeSetUp::Second, "rigid_bike1", true},
        {"second set-up on rigid_bike", BikeSetUp::Second, "rigid_bike", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::RiderSceneOptions options;
        options.bike.setUp = c.setUp;
        options.bike.rootName = c.bikeName;
        test::RiddenBikeWithRider r(options);
        EXPECT_EQ(r.component().typeName(),
                  c.setUp == BikeSetUp::First ? "MyBikerMecanic" : "MyBikerMecanic1");
        r.Crash();
        EXPECT_EQ(r.RagdollCount(), c.ragdoll ? 1 : 0);
        EXPECT_EQ(r.component().ragdollLaunched, c.ragdoll);
        EXPECT_EQ(r.riderBone("metarig/hips").gameObject().activeSelf(), !c.ragdoll);
    }
}

TEST(Ragdoll, RestartHeldWhileTheBikeStillCountsAsCrashedEndsWithNoCopy) {
    test::RiddenBikeWithRider r;
    r.Ride(0.5f);
    r.Crash();
    // The restart and a crash seen in the same frame: a fresh copy, removed again next frame.
    r.hub->restartBike = true;
    r.bike.bike->crashed = true;
    r.tw.Step();
    r.tw.Step();
    r.tw.Simulate(0.1f);
    r.hub->restartBike = false;
    r.tw.Step(2);
    EXPECT_EQ(r.RagdollCount(), 0);
    EXPECT_TRUE(r.riderBone("metarig/hips").gameObject().activeSelf());
}

}  // namespace
}  // namespace kickstand
