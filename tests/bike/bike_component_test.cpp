// The bike on flat ground, driven through its hub: drive train, brakes, grip, reverse, steering,
// weight shift, crash and restart.

#include <gtest/gtest.h>

#include "bike_fixture.h"
#include "support/expect_math.h"

namespace kickstand::test {
namespace {

using ks::test::ExpectVectorNear;

// One hub axis serves both ways: positive Vertical is throttle, negative is the front brake.
TEST(BikeRide, ThrottleAcceleratesAndTheFrontBrakeStops) {
    RiddenBike b;
    b.Settle();
    EXPECT_FALSE(b.bike().IsFrontWheelInAir()) << "standing on both wheels";
    EXPECT_LT(b.speedKmh(), 1.0f);
    b.hub->Vertical = 0.9f;
    b.Ride(2.5f);
    const float fast = b.speedKmh();
    EXPECT_GT(fast, 20.0f);
    EXPECT_GT(b.published().EngineRPM, 0.0f);
    EXPECT_FALSE(b.bike().crashed);
    b.hub->Vertical = -1.0f;
    // RideUntil gives -1 when the 6 s run out, so a positive result means the bike did stop in
    // time.
    const float stopped = b.RideUntil([&] { return b.speedKmh() < 1.0f; }, 6.0f);
    EXPECT_GT(stopped, 0.0f) << "stops from " << fast << " km/h";
    EXPECT_TRUE(b.tw.Problems().empty()) << b.tw.Problems();
}

TEST(BikeRide, BoostEngagesOnlyAboveTheOrdinaryThrottle) {
    struct Case {
        float v;
        float torqueFactor;
        bool boosted;
    };
    for (const Case c : {Case{0.9f, 0.9f, false}, Case{1.0f, 1.2f, true}, Case{0.5f, 0.5f, false}}) {
        SCOPED_TRACE(c.v);
        RiddenBike b;
        b.Settle();
        b.hub->Vertical = c.v;
        b.Ticks(1);
        const float torque = b.bike().EngineTorque;
        EXPECT_FLOAT_EQ(torque, b.rig.bike->EngineTorque);
        EXPECT_NEAR(b.rear().motorTorque, c.torqueFactor * torque, 1e-3f);
        EXPECT_FLOAT_EQ(b.front().brakeTorque, 0.0f);
        if (c.boosted) {
            EXPECT_FLOAT_EQ(b.body().angularDrag(), 20.0f);
        } else {
            // At rest this is 0 / 20 + 7 = 7. The velocity is read after the tick that set the
            // drag, and the tolerance of 0.05 leaves room for a change of 1 m/s in between.
            EXPECT_NEAR(b.body().angularDrag(), b.body().velocity().magnitude() / 20.0f + 7.0f, 0.05f);
        }
    }
}

// The tuning file holds small numbers that the bike multiplies once at creation, engine torque by
// 20 and front brake power by 30. Later torque checks compare with the scaled fields, not with the
// file.
TEST(BikeRide, CreationScalesTheTorquesAndReadsTheSprings) {
    RiddenBike b;
    const BikeTuning t = LoadBikeTuning();
    EXPECT_FLOAT_EQ(b.bike().EngineTorque, t.engineTorque * 20.0f);
    EXPECT_FLOAT_EQ(b.bike().frontBrakePower, t.frontBrakePower * 30.0f);
    // The bike keeps the spring as a whole number, so a fraction in the tuning is cut off.
    EXPECT_EQ(b.bike().NormalRearSuspSpring(), static_cast<int>(t.rear.spring));
    EXPECT_NEAR(b.bike().BaseDistance(), t.wheelbase, 1e-5f);
    EXPECT_EQ(b.body().interpolation(), ks::RigidbodyInterpolation::Interpolate);
}

// The reverse request is a flag on the hub. The bike takes it and clears it at a standstill, and
// leaves it set while rolling.
TEST(BikeRide, ReverseDrivesBackSlowlyAndTogglesOnlyAtStandstill) {
    BikeScene scene;
    scene.tuning.engineTorque = 100.0f;  // 2000 N m once scaled
    RiddenBike b(scene);
    b.Settle();
    b.hub->reverse = true;
    // Settling can leave a trace of movement, and even that would hold the request back.
    b.body().SetVelocity(ks::Vector3::zero());  // exactly at standstill for this tick
    b.Ticks(1);
    EXPECT_TRUE(MyBike::isReverseOn);
    EXPECT_FALSE(b.hub->reverse) << "taken and cleared";
    b.hub->Vertical = 0.9f;
    b.Ticks(1);
    // The pull is -180 at rest, weakens as the speed grows and reaches 0 at 180 / 50 = 3.6 km/h,
    // which is how the reverse limit is held. The tight tolerance also shows that the published
    // speed is the one the torque was worked out from.
    EXPECT_NEAR(b.rear().motorTorque, 50.0f * b.speedKmh() - 180.0f, 1e-3f);
    b.Ride(3.0f);
    EXPECT_LT(b.body().velocity().z, -0.2f) << "rolling backwards";
    EXPECT_LT(b.speedKmh(), 6.0f) << "held near the reverse limit of 3.6 km/h";
    EXPECT_NE(b.rear().motorTorque, 1.2f * b.bike().EngineTorque) << "no boost in reverse";

    b.hub->Vertical = 0.0f;
    b.hub->reverse = true;
    b.Ticks(1);
    // The bike is still moving backwards from the ride above, so this second request can't be
    // taken and reverse stays on.
    EXPECT_TRUE(b.hub->reverse) << "still rolling: the request waits";
    EXPECT_TRUE(MyBike::isReverseOn);
}

TEST(BikeRide, RearBrakeTakesTheRearGripDownOverTicksAndReleaseRestoresIt) {
    RiddenBike b;
    b.Settle();
    b.hub->rearBrakeOn = true;
    b.Ticks(36);
    EXPECT_NEAR(b.rear().sidewaysFriction.stiffness, 0.1f, 0.01f);
    // The rear brake has no power of its own in this check: it is half the front brake's.
    EXPECT_FLOAT_EQ(b.rear().brakeTorque, b.bike().frontBrakePower * 0.5f);
    b.hub->rearBrakeOn = false;
    b.Ticks(18);
    EXPECT_FLOAT_EQ(b.rear().sidewaysFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(b.front().sidewaysFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(b.rear().brakeTorque, 0.0f);
}

// The angle is the hub's Horizontal times the limit for the current speed: at rest -0.5 * 20 = -10
// degrees.
TEST(BikeRide, SteeringIsLimitedBySpeedAndNeverWhenCrashed) {
    RiddenBike b;
    b.Settle();
    b.hub->Horizontal = -0.5f;
    b.Ticks(1);
    EXPECT_NEAR(b.front().steerAngle, -10.0f, 0.1f) << "at rest the limit is 20 degrees";
    b.hub->Horizontal = 0.0001f;
    b.Ticks(1);
    EXPECT_GT(b.front().steerAngle, 0.0f) << "only exactly 0 means straight";
    // Set by hand, with the bike still upright, so that the crash flag alone has to straighten the
    // wheel in spite of full steering.
    b.bike().crashed = true;
    b.hub->Horizontal = 1.0f;
    b.Ticks(1);
    EXPECT_FLOAT_EQ(b.front().steerAngle, 0.0f);
}

// Full shifts move the centre of mass 0.08 along z and 0.025 along x, with the sign of the input.
// The height stays at the riding value throughout.
TEST(BikeRide, WeightShiftMovesTheCentreOfMassAndReleaseReturnsIt) {
    RiddenBike b;
    b.Settle();
    b.hub->VerticalMassShift = 1.0f;
    b.hub->HorizontalMassShift = -1.0f;
    b.Ticks(1);
    EXPECT_NEAR(b.bike().TmpMassShift(), 0.08f, 1e-6f);
    ExpectVectorNear(b.body().centerOfMass(), {-0.025f, b.bike().normalCoM, 0.08f});
    b.hub->VerticalMassShift = 0.0f;
    b.hub->HorizontalMassShift = 0.0f;
    // Two ticks are allowed for the way back, where the shift itself was checked after one.
    b.Ticks(2);
    EXPECT_FLOAT_EQ(b.bike().TmpMassShift(), 0.0f);
    ExpectVectorNear(b.body().centerOfMass(), {0.0f, b.bike().normalCoM, 0.0f});
}

// Torques stay on a wheel until something resets them. That reset needs a Vertical of 0 and no
// rear brake, so drive set under throttle survives while the rear brake is held.
TEST(BikeRide, CoastingClearsTheTorquesButTheRearBrakeKeepsThem) {
    RiddenBike b;
    b.Settle();
    b.hub->Vertical = 0.9f;
    b.Ticks(5);
    b.hub->Vertical = 0.0f;
    b.hub->rearBrakeOn = true;
    b.Ticks(1);
    EXPECT_GT(b.rear().motorTorque, 0.0f) << "V 0 with the rear brake: no neutral reset";
    b.hub->rearBrakeOn = false;
    b.Ticks(1);
    EXPECT_FLOAT_EQ(b.rear().motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(b.front().brakeTorque, 0.0f);
}

// The crash limits span a range of angles from rollFrom to rollTo, and the upright bike lies
// outside it. One degree inside either end must crash; a turn about the vertical axis must not.
TEST(BikeRide, TippingPastTheCrashAnglesCrashesTheBike) {
    struct Case {
        ks::Vector3 euler;
        bool crashes;
        const char* why;
    };
    const BikeTuning t = LoadBikeTuning();
    const Case cases[] = {
        {{0.0f, 0.0f, t.crash.rollFrom + 1.0f}, true, "rolled past the first roll limit"},
        {{0.0f, 0.0f, t.crash.rollTo - 1.0f}, true, "rolled the other way"},
        {{t.crash.pitchFrom + 1.0f, 0.0f, 0.0f}, true, "nose down past the pitch limit"},
        {{0.0f, 90.0f, 0.0f}, false, "facing another way is no crash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new bike for each case, because a crash changes the drags and the centre of mass.
        RiddenBike b;
        b.Settle();
        b.root().SetLocalRotation(ks::Quaternion::Euler(c.euler));
        b.Ticks(1);
        EXPECT_EQ(b.bike().crashed, c.crashes);
        if (!c.crashes) continue;
        // A crashed bike gets low drags and its own centre of mass, in place of the values used
        // for riding.
        EXPECT_FLOAT_EQ(b.body().drag(), 0.1f);
        EXPECT_FLOAT_EQ(b.body().angularDrag(), 0.01f);
        ExpectVectorNear(b.body().centerOfMass(), {0.0f, b.bike().CoMWhenCrahsed, 0.0f});
        b.hub->Vertical = 1.0f;
        b.Ticks(1);
        EXPECT_FLOAT_EQ(b.rear().motorTorque, 0.0f) << "a crashed bike has no drive";
    }
}

// Two requests with different reach: restartBike keeps place and heading, fullRestartBike also
// puts the bike back at the starting point with its original rotation.
TEST(BikeRide, RestartStandsTheBikeUpOnTheSpotAndFullRestartAtTheStart) {
    RiddenBike b;
    b.Settle();
    b.hub->Vertical = 0.9f;
    b.Ride(1.5f);
    // A roll of 85 degrees brings on the crash, and the heading of 30 gives the restart something
    // to keep.
    b.root().SetLocalRotation(ks::Quaternion::Euler(0.0f, 30.0f, 85.0f));
    b.Ticks(1);
    ASSERT_TRUE(b.bike().crashed);
    const ks::Vector3 before = b.root().position();

    b.hub->restartBike = true;
    b.Ticks(1);
    EXPECT_FALSE(b.bike().crashed);
    const ks::Vector3 euler = b.root().localEulerAngles();
    EXPECT_NEAR(euler.y, 30.0f, 0.5f) << "heading kept";
    // DeltaAngle takes the short way round, so a roll read as 359.8 counts as 0.2 degrees off and
    // not as almost a full turn.
    EXPECT_NEAR(ks::Mathf::DeltaAngle(euler.z, 0.0f), 0.0f, 0.5f) << "upright";
    EXPECT_NEAR(b.root().position().z, before.z, 0.2f) << "on the spot";

    b.hub->fullRestartBike = true;
    b.Ticks(1);
    b.Ticks(1);
    ExpectVectorNear(b.root().position(), {0.0f, 1.1f, -11.0f}, 0.02f);
    EXPECT_NEAR(ks::Quaternion::Angle(b.root().rotation(), ks::Quaternion::identity()), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(b.rear().motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(b.front().brakeTorque, 0.0f);
    EXPECT_LT(b.body().velocity().magnitude(), 0.5f);

    // Both requests are cleared here so that neither is pending while the bike settles, which then
    // shows that it stands by its own balance.
    b.hub->restartBike = false;
    b.hub->fullRestartBike = false;
    b.Settle();
    EXPECT_FALSE(b.bike().crashed) << "stands after the restart";
}

// Lifted by 3 m, the bike can't come down again within one tick. Negative Vertical asks for the
// front brake, yet with that wheel in the air its torque has to end at 0.
TEST(BikeRide, FrontWheelOffTheGroundCountsAsInTheAirAndCannotBrake) {
    RiddenBike b;
    b.Settle();
    b.root().SetPosition(b.root().position() + ks::Vector3{0.0f, 3.0f, 0.0f});
    b.hub->Vertical = -1.0f;
    b.Ticks(1);
    EXPECT_TRUE(b.bike().IsFrontWheelInAir());
    EXPECT_FLOAT_EQ(b.front().brakeTorque, 0.0f) << "the neutral reset clears the brake in the air";
}

// The second setup listens to "gameScenario1" and publishes through MyBike1. Its front spring also
// collapses after front braking and climbs back by 500 a tick.
TEST(SecondBike, ReadsItsOwnHubPublishesItsOwnValuesAndSoftensItsFrontSpring) {
    BikeScene scene;
    scene.options.setUp = BikeSetUp::Second;
    scene.options.rootName = "rigid_bike1";
    RiddenBike b(scene);
    EXPECT_EQ(b.bike().typeName(), "MyBike1");
    b.Ride(2.0f);  // the first ticks without braking already soften and recover the front spring
    const float normal = static_cast<float>(b.bike().NormalFrontSuspSpring());
    EXPECT_GE(b.front().suspensionSpring.spring, normal);

    b.hub->Vertical = -1.0f;
    b.Ticks(3);
    // This mark is left by the front brake. The drop checked next depends on it, so the test stops
    // if it is not set.
    ASSERT_TRUE(b.bike().ForgeBlocked()) << "the front brake acted";
    b.hub->Vertical = 0.0f;
    b.Ticks(1);
    EXPECT_FLOAT_EQ(b.front().suspensionSpring.spring, 500.0f) << "dropped to 0, then +500";
    b.Ticks(1);
    EXPECT_FLOAT_EQ(b.front().suspensionSpring.spring, 1000.0f);
    // Enough ticks to reach the normal value from 1000. A spring of 30000 would need 58 and gets
    // 62.
    b.Ticks(static_cast<int>(normal / 500.0f) + 2);
    EXPECT_GE(b.front().suspensionSpring.spring, normal);
    // The climb stops at the first step that reaches the normal value, so it overshoots by less
    // than one step of 500.
    EXPECT_LT(b.front().suspensionSpring.spring, normal + 500.0f);

    b.hub->Vertical = 0.9f;
    b.Ride(1.0f);
    EXPECT_GT(MyBike1::bikeSpeed, 5.0f);
    // The fixture clears both published sets at the start, so any other value here would come from
    // the second bike writing to the first one's set.
    EXPECT_FLOAT_EQ(MyBike::bikeSpeed, 0.0f) << "the first bike's values are its own";
}

// Uses a bare world, since RiddenBike would create the hub. Five steps give a repeated message the
// chance to show, and the count must still be 1.
TEST(BikeSetUp, MissingHubIsReportedOnceAndTheBikeStaysStill) {
    ks::test::TestWorld tw;
    BikeRig rig;
    tw.Build([&](ks::World& w) { rig = BuildBikeRig(w, BikeTuning{}); });
    tw.Step(5);
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Error), 1) << tw.Problems();
    EXPECT_TRUE(tw.log().Contains("gameScenario"));
}

}  // namespace
}  // namespace kickstand::test
