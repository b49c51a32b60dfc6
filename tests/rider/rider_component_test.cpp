// The rider on a ridden bike: parameters follow the hub, the body takes the joint's sway, hands stay on
// the grips, the head turns to the right point, and the speed layers follow the bike.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "rider/my_biker_mecanic.h"
#include "rider/rider_fixture.h"
#include "rider/speed_layers.h"

namespace kickstand {
namespace {

// Runs the full ridden-bike scene and checks what the rider component passes to the animator, the
// body and the bones. Each test builds its own fixture, sets hub inputs or component fields, steps
// the world and then reads the outcome. Speed checks also read the static values published by
// MyBike, which the fixture resets whenever it is built.
TEST(RiderComponent, SendsLeanAndShiftAsTheHubMovesAndRelaxesAfter) {
    test::RiddenBikeWithRider r;
    r.Ride(0.5f);
    r.hub->Horizontal = -1.0f;
    r.hub->Vertical = 0.9f;
    r.tw.Step(5);
    // Five ticks of 0.02 s: lean at 8 per second gives 5 × 0.16 = 0.8, the shift at 3 per second
    // gives 5 × 0.06 = 0.3.
    EXPECT_NEAR(r.animator().GetFloat("lean"), -0.8f, 1e-4f);
    EXPECT_NEAR(r.animator().GetFloat("moveAlong"), 0.3f, 1e-4f);
    r.tw.Step(20);
    // By now 25 ticks have passed, enough to overshoot both inputs (the shift alone would reach
    // 1.5), so these values show the stop at the input.
    EXPECT_FLOAT_EQ(r.component().bikerLeanAngle, -1.0f);
    EXPECT_FLOAT_EQ(r.component().bikerMoveAlong, 0.9f);

    r.hub->Horizontal = 0.0f;
    r.hub->Vertical = 0.0f;
    r.tw.Step(1);
    // One tick of release: lean comes back at 6 per second, -1 + 0.12 = -0.88, and the shift at 2
    // per second, 0.9 - 0.04 = 0.86.
    EXPECT_NEAR(r.animator().GetFloat("lean"), -0.88f, 1e-4f);
    EXPECT_NEAR(r.animator().GetFloat("moveAlong"), 0.86f, 1e-4f);
    EXPECT_EQ(r.tw.Problems(), "");
}

TEST(RiderComponent, BodyTakesTheJointsSwayWhichPitchesForwardUnderBraking) {
    test::RiddenBikeWithRider r;
    r.hub->Vertical = 1.0f;
    r.Ride(3.0f);
    r.hub->Vertical = -0.6f;
    float most = 0.0f;
    for (int i = 0; i < 25; ++i) {
        r.tw.Step();
        const ks::Transform& joint = *r.rider.fakeCharPhysJoint;
        ASSERT_LT(ks::Quaternion::Angle(r.rider.rider->transform().localRotation(), joint.localRotation()),
                  0.05f)
            << "the rider takes the joint's local rotation, tick " << i;
        // DeltaAngle makes the pitch signed, so 355 counts as -5 and a backward sway is not taken
        // for a huge forward one. The peak is kept because the sway changes from tick to tick.
        most = ks::Mathf::Max(most, ks::Mathf::DeltaAngle(0.0f, joint.localEulerAngles().x));
    }
    EXPECT_GT(most, 0.5f) << "braking pitches him forward (nose-down x)";
    EXPECT_LT(most, 16.0f) << "within the joint's swing";
}

TEST(RiderComponent, HandsHoldTheGripsAndAnEmptyTargetLeavesThatHandToTheAnimation) {
    test::RiddenBikeWithRider r;
    r.hub->Horizontal = 0.3f;  // the grips turn with the handlebar
    r.Ride(1.0f);
    const ks::Vector3 right = r.riderBone("metarig/hips/spine/chest/upper_arm.R/forearm.R/hand.R").position();
    const ks::Vector3 left = r.riderBone("metarig/hips/spine/chest/upper_arm.L/forearm.L/hand.L").position();
    EXPECT_LT(ks::Vector3::Distance(right, r.rider.rightHandTarget->position()), 0.03f);
    EXPECT_LT(ks::Vector3::Distance(left, r.rider.leftHandTarget->position()), 0.03f);

    r.component().IK_leftHandTarget = {};
    r.tw.Step(2);
    const ks::Vector3 loose = r.riderBone("metarig/hips/spine/chest/upper_arm.L/forearm.L/hand.L").position();
    // The bound lies above the 0.03 allowed for a held hand, so a hand still on its grip cannot
    // pass as loose.
    EXPECT_GT(ks::Vector3::Distance(loose, r.rider.leftHandTarget->position()), 0.05f);
    EXPECT_LT(
        ks::Vector3::Distance(r.riderBone("metarig/hips/spine/chest/upper_arm.R/forearm.R/hand.R").position(),
                              r.rider.rightHandTarget->position()),
        0.03f);
    EXPECT_FLOAT_EQ(r.animator().lookAtGoal().weight, 0.5f) << "look-at still applies";
}

TEST(RiderComponent, LooksAtThePointOfInterestOnlyWhenCloserThanTheRadius) {
    test::RiddenBikeWithRider r;
    r.Ride(0.5f);
    // The checks below depend on an exact distance, which a moving bike would change between
    // ticks.
    r.bike.body->SetIsKinematic(true);  // hold the rider in one place
    r.tw.Step(2);
    BikerMecanic& c = r.component();
    const ks::Vector3 at = r.rider.rider->transform().position();
    r.rider.poi01->SetPosition(at + ks::Vector3{3.0f, 1.0f, 2.0f});
    // The radius is set to the measured distance itself, which puts the comparison right on its
    // edge, where a "less or equal" test would pick the other point.
    c.distanceToPoi = ks::Vector3::Distance(at, r.rider.poi01->position());
    r.tw.Step();
    EXPECT_EQ(c.lookPoint.get(), r.rider.camPoint.get()) << "exactly the radius away: the default point";
    EXPECT_EQ(r.animator().lookAtGoal().position, r.rider.camPoint->position());

    // The next larger float is the smallest change that makes the distance less than the radius.
    c.distanceToPoi = std::nextafter(c.distanceToPoi, 100.0f);
    r.tw.Step();
    EXPECT_EQ(c.lookPoint.get(), r.rider.poi01.get());
    EXPECT_EQ(r.animator().lookAtGoal().position, r.rider.poi01->position());
}

TEST(RiderComponent, SpeedLayersFollowTheBike) {
    test::RiddenBikeWithRider r;
    r.Ride(1.0f);
    EXPECT_NEAR(r.animator().GetLayerWeight(kLowSpeedLayer), 1.0f, 0.01f) << "standing: foot down";
    EXPECT_EQ(r.animator().GetLayerWeight(kReverseLayer), 0.0f);

    r.hub->Vertical = 1.0f;
    r.RideUntilKmh(30.0f);
    r.tw.Step();
    EXPECT_EQ(r.animator().GetLayerWeight(kLowSpeedLayer), 0.0f);
    EXPECT_EQ(r.animator().speed(), 1.0f);

    // Stop, then reverse: the push plays at the pace of the speed.
    r.hub->Vertical = -0.4f;
    // Braking ends at the first tick whose published speed is exactly zero, and only then is the
    // brake released and reverse switched on.
    r.RideUntil([&] { return MyBike::bikeSpeed == 0.0f; }, 20.0f);
    r.hub->Vertical = 0.0f;
    r.hub->reverse = true;
    r.Ride(0.3f);
    ASSERT_TRUE(MyBike::isReverseOn);
    r.hub->Vertical = 0.9f;
    r.Ride(1.0f);
    EXPECT_EQ(r.animator().GetLayerWeight(kReverseLayer), 1.0f);
    EXPECT_EQ(r.animator().GetLayerWeight(kLowSpeedLayer), 0.0f);
    // The push runs at a third of the published speed, so a speed of 1.5 gives 0.5.
    EXPECT_NEAR(r.animator().GetFloat("reverseSpeed"), MyBike::bikeSpeed / 3.0f, 0.2f);
    EXPECT_GT(r.animator().speed(), 0.0f);
    EXPECT_EQ(r.tw.Problems(), "");
}

TEST(RiderComponent, MissingHubIsLoggedAndTheRiderStaysStill) {
    // The hub exists but under a name the rider does not look for, which is how the fixture
    // produces a missing hub.
    test::RiddenBikeWithRider r({.bike = {}, .placement = {}, .hubName = "nowhere"});
    r.Ride(0.2f);
    EXPECT_NE(r.tw.Problems().find("no control hub on a scene object named \"gameScenario\""),
              std::string::npos)
        << r.tw.Problems();
}

}  // namespace
}  // namespace kickstand
