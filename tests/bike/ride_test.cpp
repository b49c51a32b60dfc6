// Rides on flat ground with the shipped tuning: how the bike feels. Speed, acceleration, gears, the
// boost wheelie and the stability aid, braking, coasting, leaning into turns, staying up, standing
// still, and getting up again after a fall.

#include <gtest/gtest.h>

#include "bike_fixture.h"
#include "engine/core/mathf.h"
#include "engine/physics/wheel_hit.h"

namespace kickstand::test {
namespace {

/// The ordinary full throttle, as the keyboard gives it.
constexpr float kThrottle = 0.9f;

/// Roll and pitch in degrees from level, signed: pitch > 0 is nose down; roll < 0 leans right (+x).
float Roll(RiddenBike& b) {
    // Euler angles are read in the 0 to 360 range; DeltaAngle from 0 makes them signed, so 345
    // becomes -15.
    return ks::Mathf::DeltaAngle(0.0f, b.root().localEulerAngles().z);
}
float Pitch(RiddenBike& b) {
    return ks::Mathf::DeltaAngle(0.0f, b.root().localEulerAngles().x);
}

// A wheel off the ground has no contact to report and counts as carrying 0.
float Load(const ks::WheelCollider& wheel) {
    ks::WheelHit hit;
    return wheel.GetGroundHit(hit) ? hit.force : 0.0f;
}

/// Throttle held until this speed; the seconds it took, or -1.
float AccelerateTo(RiddenBike& b, float kmh, float v = kThrottle, float maxSeconds = 30.0f) {
    // The throttle stays at this value after the function returns, so a test that wants to coast,
    // brake or hold a speed must set Vertical again.
    b.hub->Vertical = v;
    return b.RideUntil([&] { return b.speedKmh() >= kmh; }, maxSeconds);
}

TEST(BikeFeel, OrdinaryThrottleReachesAHundredInFourToEightSecondsAndTopsOutInRange) {
    RiddenBike b;
    b.Settle();
    const float toHundred = AccelerateTo(b, 100.0f);
    EXPECT_GE(toHundred, 4.0f);
    EXPECT_LE(toHundred, 8.0f);
    // The throttle is still held from the run to 100, so forty more seconds let the speed level
    // out at its top.
    b.Ride(40.0f);
    EXPECT_GE(b.speedKmh(), 130.0f) << "top speed";
    EXPECT_LE(b.speedKmh(), 180.0f) << "top speed";
    EXPECT_FALSE(b.bike().crashed);
}

TEST(BikeFeel, GearsChangeUpAtRisingSensibleSpeedsWithoutWheelspin) {
    // Speed (km/h) at which each gear is left for the next one.
    struct Shift {
        int from;
        float lowest, highest;
    };
    // Gears are zero-based, and the speed windows rise from gear to gear. The sixth gear has no
    // entry because there is nothing above it.
    const Shift shifts[] = {{0, 40, 50}, {1, 62, 78}, {2, 85, 105}, {3, 110, 130}, {4, 135, 155}};
    RiddenBike b;
    b.Settle();
    b.hub->Vertical = kThrottle;
    // A gear that is never left, or is skipped by an up-shift, keeps -1 and fails its lower bound
    // below.
    float leftAt[6] = {-1, -1, -1, -1, -1, -1};
    float worstSpin = 0.0f;
    for (int tick = 0; tick < 40 * 50; ++tick) {
        const int before = b.bike().CurrentGear;
        b.Ticks(1);
        const int after = b.bike().CurrentGear;
        // Only the first departure from a gear is recorded, at the speed after the tick that
        // changed it.
        if (after > before && leftAt[before] < 0.0f) leftAt[before] = b.speedKmh();
        EXPECT_GE(after, before) << "no down-shift while accelerating, at " << b.speedKmh() << " km/h";
        // Wheelspin: how much faster the rear tyre's rim runs than the road beneath it.
        const float road = b.body().velocity().magnitude();
        // At walking pace and below, the division by road speed would blow up tiny differences, so
        // slip is measured only above 3 m/s. A rim running at 10.5 on a road passing at 10 gives
        // 10.5 / 10 - 1 = 0.05.
        if (road > 3.0f)
            worstSpin = ks::Mathf::Max(worstSpin, b.rear().angularVelocity() * b.rear().radius / road - 1.0f);
    }
    for (const Shift& s : shifts) {
        SCOPED_TRACE(s.from);
        EXPECT_GE(leftAt[s.from], s.lowest);
        EXPECT_LE(leftAt[s.from], s.highest);
    }
    EXPECT_LT(worstSpin, 0.05f) << "the rear tyre grips once rolling";
}

// Both cases give the same full boost and differ only in the aid. The first must both lift the
// front wheel and raise the nose past 15 degrees; the second must keep the wheel down for all 150
// ticks and the nose below 3.
TEST(BikeFeel, BoostLiftsTheFrontOnlyWithTheStabilityAidOff) {
    struct Case {
        bool esp;
        bool lifts;
        const char* why;
    };
    const Case cases[] = {
        {false, true, "aid off: the wheelie shift moves the centre of mass back"},
        {true, false, "aid on: the centre of mass stays at the riding position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RiddenBike b;
        b.Settle();
        b.hub->ESPMode = c.esp;
        b.hub->Vertical = 1.0f;
        float mostNoseUp = 0.0f;
        bool frontLeft = false;
        for (int tick = 0; tick < 150; ++tick) {
            b.Ticks(1);
            // Pitch is positive nose down, so it is negated to record the highest nose-up angle.
            mostNoseUp = ks::Mathf::Max(mostNoseUp, -Pitch(b));
            frontLeft |= b.bike().IsFrontWheelInAir();
        }
        EXPECT_EQ(frontLeft, c.lifts);
        if (c.lifts) {
            EXPECT_GT(mostNoseUp, 15.0f);
        } else {
            EXPECT_LT(mostNoseUp, 3.0f);
        }
        EXPECT_FALSE(b.bike().crashed) << "three seconds of boost from standstill";
        EXPECT_GT(b.speedKmh(), 50.0f);
    }
}

TEST(BikeFeel, AHeldBoostWheelieFromStandstillNeverLoopsOver) {
    // Five seconds of boost with the aid off, also where the speed stays low: the rear brake held
    // against it, or a 10° climb.
    struct Case {
        const char* why;
        float slope;
        bool rearBrake;
        bool comesDown;  // below 10° nose up (from the road) again within the five seconds
    };
    const Case cases[] = {
        {"on the flat: rears up and settles as the speed rises", 0.0f, false, true},
        {"with the rear brake held", 0.0f, true, false},
        {"up a 10 degree ramp", 10.0f, false, true},
        {"up a 10 degree ramp with the rear brake held", 10.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BikeScene scene;
        // The extra objects go in while the scene is being built, so the ramp is already there
        // when the bike settles. The flat cases add nothing.
        scene.extra = [&](ks::World& w) {
            if (c.slope == 0.0f) return;
            // A long ramp whose surface starts under the rear wheel and rises along +z.
            const float a = c.slope * ks::Mathf::Deg2Rad;
            // Unit vectors up the slope and out of its surface. At 10 degrees they are about (0,
            // 0.17, 0.98) and (0, 0.98, -0.17).
            const ks::Vector3 along{0.0f, ks::Mathf::Sin(a), ks::Mathf::Cos(a)};
            const ks::Vector3 normal{0.0f, ks::Mathf::Cos(a), -ks::Mathf::Sin(a)};
            ks::GameObject& ramp = w.CreateObject("Ramp");
            // The position is the centre of the box. Moving 40 up the slope, half of its length of
            // 80, and 0.5 into it, half of its thickness, puts the lower edge of the top surface
            // at y = 0, z = -10.5.
            ramp.transform().SetPosition(ks::Vector3{0.0f, 0.0f, -10.5f} + along * 40.0f - normal * 0.5f);
            // A negative rotation about x raises the +z end, just as a negative pitch raises the
            // bike's nose.
            ramp.transform().SetRotation(ks::Quaternion::Euler(-c.slope, 0.0f, 0.0f));
            ramp.AddComponent<ks::BoxCollider>().SetSize({10.0f, 1.0f, 80.0f});
        };
        RiddenBike b(scene);
        b.Settle();
        b.hub->ESPMode = false;
        b.hub->Vertical = 1.0f;
        b.hub->rearBrakeOn = c.rearBrake;
        float mostNoseUp = 0.0f, last = 0.0f;
        bool cameDown = false;
        for (int tick = 0; tick < 5 * 50; ++tick) {
            b.Ticks(1);
            // The angle is measured from the road: on the 10 degree ramp, a pitch of -35 counts as
            // 25 degrees nose up.
            last = -Pitch(b) - c.slope;
            mostNoseUp = ks::Mathf::Max(mostNoseUp, last);
            // The nose must have been above 15 degrees first; otherwise the level bike at the
            // start would already count as having come down.
            cameDown |= mostNoseUp > 15.0f && last < 10.0f;
            // Checked on each tick, so a loop-over stops the test at the moment it happens, with
            // the time and angle in the message.
            ASSERT_FALSE(b.bike().crashed) << "looped over at " << tick * 0.02f << " s, " << last << "°";
        }
        EXPECT_GT(mostNoseUp, 15.0f) << "it rears up";
        EXPECT_LT(mostNoseUp, 50.0f) << "with room to spare before the crash pitch";
        EXPECT_EQ(cameDown, c.comesDown) << "nose up " << last << "° at the end";
    }
}

TEST(BikeFeel, ReleasedAtTwentyItCoastsGentlyToAStandstill) {
    RiddenBike b;
    b.Settle();
    ASSERT_GT(AccelerateTo(b, 20.0f), 0.0f);
    b.hub->Vertical = 0.0f;
    // The search allows 40 seconds, longer than the accepted 30, and gives -1 if the bike never
    // stops, which the lower bound rejects.
    const float stopped = b.RideUntil([&] { return b.speedKmh() == 0.0f; }, 40.0f);
    EXPECT_GE(stopped, 10.0f) << "it rolls on a while";
    EXPECT_LE(stopped, 30.0f) << "and stops";
    EXPECT_FALSE(b.bike().crashed);
    // Two more seconds at rest show that the stop is lasting and the bike does not creep or rock
    // back into motion.
    for (int tick = 0; tick < 100; ++tick) {
        b.Ticks(1);
        ASSERT_EQ(b.speedKmh(), 0.0f) << "it stays at rest, tick " << tick;
    }
}

TEST(BikeFeel, TheRearTyreReportsTheSlipItWorksAt) {
    RiddenBike b;
    b.Settle();
    ASSERT_GT(AccelerateTo(b, 20.0f), 0.0f);
    // Full throttle at 20 km/h: the tyre grips, so a modest slip, not the spin of a wheel racing away.
    ks::WheelHit hit;
    ASSERT_TRUE(b.rear().GetGroundHit(hit));
    // Slip is negative while the tyre drives the bike, so a modest drive slip lies between -0.2
    // and 0.
    EXPECT_LT(hit.forwardSlip, 0.0f) << "driving";
    EXPECT_GT(hit.forwardSlip, -0.2f);
    // Held at a steady 50 km/h the drive is small and so is the slip.
    ASSERT_GT(AccelerateTo(b, 50.0f), 0.0f);
    float worst = 0.0f;
    for (int tick = 0; tick < 3 * 50; ++tick) {
        // A simple two-step throttle holds the speed: a little more below 50 km/h and a little
        // less from there on.
        b.hub->Vertical = b.speedKmh() < 50.0f ? 0.2f : 0.1f;
        b.Ticks(1);
        // The first second is left out so that the slip from the hard acceleration before it does
        // not count. Ticks with the wheel off the ground are skipped.
        if (tick > 50 && b.rear().GetGroundHit(hit))
            worst = ks::Mathf::Max(worst, ks::Mathf::Abs(hit.forwardSlip));
    }
    EXPECT_NEAR(b.speedKmh(), 50.0f, 3.0f);
    EXPECT_LT(worst, 0.05f);
}

TEST(BikeFeel, HardFrontBrakingFromAHundredPitchesForwardAndStopsWithinSixtyMetres) {
    RiddenBike b;
    b.Settle();
    ASSERT_GT(AccelerateTo(b, 100.0f), 0.0f);
    const float startZ = b.root().position().z;
    b.hub->Vertical = -1.0f;
    float mostNoseDown = 0.0f;
    bool frontCarriesMore = false;
    // The stop condition also collects the measurements, so the nose dip and the wheel loads are
    // sampled throughout the braking and not only at its end.
    const float stopped = b.RideUntil(
        [&] {
            mostNoseDown = ks::Mathf::Max(mostNoseDown, Pitch(b));
            // The front must carry over a fifth more than the rear. If the rear wheel lifts, its
            // load is 0, so any load on the front is enough.
            frontCarriesMore |= Load(b.front()) > 1.2f * Load(b.rear());
            return b.speedKmh() == 0.0f;
        },
        10.0f);
    // A timeout gives -1 and ends the test here, before a distance from an unfinished stop is
    // judged.
    ASSERT_GT(stopped, 0.0f) << "stands still at last";
    EXPECT_LT(b.root().position().z - startZ, 60.0f) << "braking distance";
    EXPECT_GT(mostNoseDown, 1.0f) << "the nose dips";
    EXPECT_TRUE(frontCarriesMore) << "weight moves onto the front wheel";
    EXPECT_FALSE(b.bike().crashed);
}

TEST(BikeFeel, SteeringAtSpeedLeansIntoTheTurn) {
    struct Case {
        float steer;
        const char* why;
    };
    for (const Case c : {Case{0.5f, "right"}, Case{-0.5f, "left"}}) {
        SCOPED_TRACE(c.why);
        RiddenBike b;
        b.Settle();
        ASSERT_GT(AccelerateTo(b, 50.0f), 0.0f);
        const float headingBefore = b.root().localEulerAngles().y;
        b.hub->Vertical = 0.3f;
        b.hub->Horizontal = c.steer;
        b.Ride(2.0f);
        // DeltaAngle keeps the turn correct when the heading passes 360: from 350 to 40 is a turn
        // of 50.
        const float turned = ks::Mathf::DeltaAngle(headingBefore, b.root().localEulerAngles().y);
        // Multiplying by the steering makes one check serve both sides. As the steering is 0.5
        // either way, 20 stands for more than 40 degrees of turn, and the -10 below for more than
        // 20 degrees of lean.
        EXPECT_GT(turned * c.steer, 20.0f) << "turns the way it is steered";
        // The top of the bike leans towards the inside of the turn (roll < 0 leans towards +x).
        EXPECT_LT(Roll(b) * c.steer, -10.0f) << "roll " << Roll(b);
        EXPECT_FALSE(b.bike().crashed);
    }
}

TEST(BikeFeel, RiddenStraightForAMinuteItStaysUpright) {
    RiddenBike b;
    b.Settle();
    b.hub->Vertical = kThrottle;
    float worstRoll = 0.0f;
    // At 50 ticks a second this is one minute. The worst roll over the whole ride is kept, so a
    // wobble that recovers before the end still fails.
    for (int tick = 0; tick < 60 * 50; ++tick) {
        b.Ticks(1);
        worstRoll = ks::Mathf::Max(worstRoll, ks::Mathf::Abs(Roll(b)));
    }
    EXPECT_FALSE(b.bike().crashed);
    EXPECT_LT(worstRoll, 2.0f);
    EXPECT_GT(b.root().position().y, 0.3f) << "on its wheels, above the ground";
}

TEST(BikeFeel, ASlalomAtFortyToSixtyStaysUp) {
    RiddenBike b;
    b.Settle();
    ASSERT_GT(AccelerateTo(b, 50.0f), 0.0f);
    // The slowest speed starts far above anything reachable, so the first sample replaces it.
    float worstRoll = 0.0f, slowest = 1000.0f, fastest = 0.0f;
    for (int tick = 0; tick < 30 * 50; ++tick) {
        // Swing from side to side every 1.2 s; hold the speed near 50 km/h.
        b.hub->Horizontal = (tick / 60) % 2 == 0 ? 0.6f : -0.6f;
        // Full throttle below 50 km/h and none above keeps the bike inside the 40 to 60 band while
        // it leans from side to side.
        b.hub->Vertical = b.speedKmh() < 50.0f ? kThrottle : 0.0f;
        b.Ticks(1);
        worstRoll = ks::Mathf::Max(worstRoll, ks::Mathf::Abs(Roll(b)));
        slowest = ks::Mathf::Min(slowest, b.speedKmh());
        fastest = ks::Mathf::Max(fastest, b.speedKmh());
    }
    EXPECT_FALSE(b.bike().crashed);
    EXPECT_LT(worstRoll, 65.0f);
    EXPECT_GT(worstRoll, 15.0f) << "it does lean";
    EXPECT_GE(slowest, 40.0f);
    EXPECT_LE(fastest, 60.0f);
}

TEST(BikeFeel, BrakedToAStandstillItReadsZeroWithinASecondSoReverseEngages) {
    RiddenBike b;
    b.Settle();
    ASSERT_GT(AccelerateTo(b, 30.0f), 0.0f);
    b.hub->Vertical = -1.0f;
    // Two stages: first down to a crawl, then a separate limit of one second for the speed to read
    // exactly 0.
    ASSERT_GT(b.RideUntil([&] { return b.speedKmh() < 1.0f; }, 5.0f), 0.0f);
    const float still = b.RideUntil([&] { return b.speedKmh() == 0.0f; }, 1.0f);
    EXPECT_GT(still, 0.0f) << "reads 0.0 within a second of crawling";
    // The brake is let go before the standing check, so the bike has to stay still without it.
    b.hub->Vertical = 0.0f;
    for (int tick = 0; tick < 100; ++tick) {
        b.Ticks(1);
        ASSERT_EQ(b.speedKmh(), 0.0f) << "brake released, it keeps standing, tick " << tick;
    }
    // Reverse is requested through the hub. At standstill one tick is enough for the bike to
    // engage it and clear the request.
    b.hub->reverse = true;
    b.Ticks(1);
    EXPECT_TRUE(MyBike::isReverseOn);
    EXPECT_FALSE(b.hub->reverse);
}

TEST(BikeFeel, AfterAFallARestartStandsItUpAndItRidesOn) {
    struct Case {
        bool full;
        const char* why;
    };
    for (const Case c : {Case{false, "restart on the spot"}, Case{true, "full restart at the start"}}) {
        SCOPED_TRACE(c.why);
        RiddenBike b;
        b.Settle();
        ASSERT_GT(AccelerateTo(b, 40.0f), 0.0f);
        // The bike is tipped to a roll of 75 degrees with its heading kept and its pitch levelled.
        // The check after the next tick makes sure this really counts as a crash before the
        // restart is tried.
        b.root().SetLocalRotation(ks::Quaternion::Euler(0.0f, b.root().localEulerAngles().y, 75.0f));
        b.Ticks(1);
        ASSERT_TRUE(b.bike().crashed);
        // The throttle is still held from the run to 40 km/h and must be released, or it would act
        // on the fallen bike and again after the restart.
        b.hub->Vertical = 0.0f;
        b.Ride(3.0f);
        EXPECT_GT(ks::Mathf::Abs(Roll(b)), 60.0f) << "a crashed bike lies down";

        b.hub->restartBike = true;
        b.hub->fullRestartBike = c.full;
        // The restart flags are held for a tenth of a second, about five ticks, and then dropped
        // like released keys. The two seconds after that let the bike settle on its suspension.
        b.Ride(0.1f);
        b.hub->restartBike = false;
        b.hub->fullRestartBike = false;
        b.Ride(2.0f);
        EXPECT_FALSE(b.bike().crashed);
        EXPECT_LT(ks::Mathf::Abs(Roll(b)), 2.0f) << "stands on its wheels";
        EXPECT_LT(ks::Mathf::Abs(Pitch(b)), 2.0f);
        // Only the full restart has a fixed place to return to, so only that case checks the
        // position.
        if (c.full) {
            EXPECT_NEAR(b.root().position().z, -11.0f, 0.2f);
        }
        // Riding off again within five seconds shows that the crash left neither the drive nor the
        // controls disabled.
        EXPECT_GT(AccelerateTo(b, 30.0f, kThrottle, 5.0f), 0.0f) << "and rides away";
        EXPECT_FALSE(b.bike().crashed);
    }
}

}  // namespace
}  // namespace kickstand::test
