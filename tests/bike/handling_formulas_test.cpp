// The bike's handling formulas: the steering limit, the wheelie and braking shifts, the crash ranges,
// the rear-brake grip loss and the spring rates.

#include <gtest/gtest.h>

#include "bike/centre_of_mass_moves.h"
#include "bike/crash_attitude.h"
#include "bike/rear_brake_grip.h"
#include "bike/spring_rates.h"
#include "bike/steering_limit.h"
#include "support/expect_math.h"

namespace kickstand {
namespace {

using ks::test::ExpectVectorNear;

// Half way along, the curve is half way between 20 and 1, at 10.5. At 25 a straight line would
// give 20 - 19 x 0.25 = 15.25, the bound used in the last check.
TEST(SteeringLimit, FallsAsAnSCurveFromTwentyDegreesToOne) {
    const ks::AnimationCurve curve = DefaultSteeringLimit();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 20.0f);
    EXPECT_NEAR(curve.Evaluate(50.0f), 10.5f, 1e-4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(150.0f), 1.0f) << "held beyond the last key";
    EXPECT_GT(curve.Evaluate(25.0f), 15.25f) << "an S-curve stays above the straight line early on";
}

TEST(WheelieShift, LeanOnlyDecidesWhetherTheDropIsCapped) {
    struct Case {
        float roll;
        float kmh;
        float y;
        const char* why;
    };
    const Case cases[] = {
        {15.0f, 60.0f, -0.998f, "lean 0.5 + speed 0.2 > 0.5: drop capped at 0.5"},
        {0.0f, 60.0f, -0.698f, "upright: drop = speed / 300 = 0.2"},
        {345.0f, 60.0f, -0.998f, "leaning the other way counts the same"},
        {6.0f, 60.0f, -0.698f, "lean 0.2 + 0.2 = 0.4: not capped, and the lean is not added"},
        {0.0f, 240.0f, -0.998f, "fast enough on its own: 0.8 capped at 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ks::Vector3 com = WheelieShift({0.3f, -0.2f, 0.5f}, 0.08f, 1.4f, c.roll, c.kmh);
        // The sideways position passes through unchanged, and z is the same in each case because
        // neither lean nor speed affects it.
        ExpectVectorNear(com, {0.3f, c.y, 0.08f + 1.0f - 2.0f});
    }
}

// A braking input with the values the tests share. Fields not set here keep their defaults, and
// each test changes the ones it varies.
BrakingShiftInput Braking(float kmh) {
    BrakingShiftInput in;
    in.bikeSpeed = kmh;
    in.frontBrakePower = 24000.0f;
    in.normalCoM = -0.35f;
    in.mass = 220.0f;
    return in;
}

TEST(BrakingShift, AccumulatesUpAndForwardWithinItsLimits) {
    BrakingShiftInput in = Braking(80.0f);
    ks::Vector3 com{0.0f, -0.35f, 0.0f};
    // The function keeps no state: the caller feeds each result into the next call, and that is
    // how the shift builds up. At this brake power a tick adds 0.12 to y and 0.05 to z.
    com = BrakingShift(com, in);
    ExpectVectorNear(com, {0.0f, -0.35f + 0.12f, 0.05f});
    com = BrakingShift(com, in);
    ExpectVectorNear(com, {0.0f, -0.11f, 0.1f});
    com = BrakingShift(com, in);
    // Third tick: y would reach 0.01 but stops at -0.1.
    ExpectVectorNear(com, {0.0f, -0.1f, 0.15f});
    // The limit is 220 / 1100 + 0.2 = 0.4. From 0.15, steps of 0.05 reach it in five ticks, so
    // twenty show that it holds.
    for (int i = 0; i < 20; ++i) com = BrakingShift(com, in);
    EXPECT_NEAR(com.z, 220.0f / 1100.0f + 0.2f, 1e-5f) << "forward limit mass / 1100 + 0.2";

    in.rearBrakeOn = true;
    in.massShift = 0.05f;
    // With the front brake off, only the two small terms move y: -0.5 + 0.001 - 0.0025 = -0.5015.
    // Starting at -0.5 keeps the -0.1 limit out of the result.
    in.frontBrakePower = 0.0f;
    const ks::Vector3 shifted = BrakingShift({0.0f, -0.5f, 0.0f}, in);
    EXPECT_NEAR(shifted.y, -0.5f + 0.05f / 50.0f - 0.0025f, 1e-6f) << "weight shift adds, rear brake takes";
}

TEST(BrakingShift, AtWalkingPaceRestoresRidingHeightOnlyWhenUprightAndLevel) {
    struct Case {
        float roll;
        float pitch;
        bool crashed;
        float normalCoM;
        float y;
        const char* why;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, -0.35f, -0.35f, "upright and level: riding height"},
        {0.0f, 0.0f, false, 0.2f, -0.1f, "riding height above -0.1 is still cut to -0.1"},
        {44.9f, 355.1f, false, -0.35f, -0.35f, "just inside both limits"},
        {45.0f, 0.0f, false, -0.35f, -0.6f, "leaning 45: untouched"},
        {0.0f, 5.0f, false, -0.35f, -0.6f, "nose down 5: untouched"},
        {0.0f, 0.0f, true, -0.35f, -0.6f, "crashed: untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BrakingShiftInput in = Braking(0.5f);
        in.roll = c.roll;
        in.pitch = c.pitch;
        in.crashed = c.crashed;
        in.normalCoM = c.normalCoM;
        const ks::Vector3 com = BrakingShift({0.0f, -0.6f, 0.0f}, in);
        EXPECT_NEAR(com.y, c.y, 1e-6f);
        EXPECT_FLOAT_EQ(com.z, 0.0f) << "no forward move at walking pace";
    }
}

TEST(CrashAttitude, RangesAreInclusiveAtBothEnds) {
    // The first pair bounds the roll and the second the pitch. Angles run from 0 to 360, so the
    // range 60 to 300 covers lying on either side and upside down: a roll of 300 is 60 degrees the
    // other way.
    const CrashAngles angles{60.0f, 300.0f, 70.0f, 290.0f};
    struct Case {
        float roll;
        float pitch;
        bool crashed;
    };
    const Case cases[] = {
        {59.9f, 0.0f, false}, {60.0f, 0.0f, true},     {300.0f, 0.0f, true}, {300.1f, 0.0f, false},
        {0.0f, 69.9f, false}, {0.0f, 70.0f, true},     {0.0f, 290.0f, true}, {0.0f, 290.1f, false},
        {0.0f, 0.0f, false},  {359.9f, 359.9f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << " pitch " << c.pitch);
        EXPECT_EQ(IsCrashAttitude(c.roll, c.pitch, angles), c.crashed);
    }
    // An inclusive range from 0 to 0 still contains 0, so the limits must be filled in before the
    // bike is checked.
    EXPECT_TRUE(IsCrashAttitude(0.0f, 0.0f, CrashAngles{})) << "limits left at 0 crash an upright bike";
}

TEST(RearBrakeGrip, HeldAtStandstillTakesTheRearFromFullGripToATenthIn36Ticks) {
    WheelGrip grip;
    // Each tick with the brake held adds 0.025 to the loss, and 36 x 0.025 = 0.9. After 35 ticks
    // the loss is 0.875 and the rear grip 0.125, still clear of the floor. The front loses half of
    // that earlier 0.875, which leaves 0.5625.
    for (int tick = 1; tick <= 36; ++tick) {
        grip = StepRearBrakeGrip(grip.loss, true, 0.0f, 0.0f);
        if (tick == 35) {
            EXPECT_GT(grip.rear, 0.1f + 1e-3f);
        }
    }
    EXPECT_NEAR(grip.rear, 0.1f, 1e-5f);
    EXPECT_NEAR(grip.front, 1.0f - 0.5f * 0.875f, 1e-5f) << "front uses the loss before this tick's growth";
    for (int tick = 0; tick < 3; ++tick) grip = StepRearBrakeGrip(grip.loss, true, 0.0f, 0.0f);
    EXPECT_NEAR(grip.rear, 0.1f, 1e-5f) << "capped at 0.9";

    // Releasing the brake takes 0.05 off the loss per tick, twice the rate at which it grew. From
    // 0.9 the first tick gives 0.85, hence a grip of 0.15 on both tyres.
    grip = StepRearBrakeGrip(grip.loss, false, 0.0f, 0.0f);
    EXPECT_NEAR(grip.rear, 0.15f, 1e-5f);
    EXPECT_NEAR(grip.front, 0.15f, 1e-5f) << "released: both tyres recover together";
    // The remaining 0.85 needs 17 ticks; the others show that the loss stops at 0 and does not go
    // negative.
    for (int tick = 0; tick < 30; ++tick) grip = StepRearBrakeGrip(grip.loss, false, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(grip.loss, 0.0f);
    EXPECT_FLOAT_EQ(grip.rear, 1.0f);
}

TEST(RearBrakeGrip, SpeedLimitsTheLossAndWeightForwardHelpsTheFront) {
    WheelGrip grip;
    // The loss is capped at 0.9 - speed / 300, which is about 0.567 at 100 km/h. A hundred ticks
    // are far more than it takes to reach that cap.
    for (int tick = 0; tick < 100; ++tick) grip = StepRearBrakeGrip(grip.loss, true, 0.0f, 100.0f);
    EXPECT_NEAR(grip.rear, 1.0f - (0.9f - 100.0f / 300.0f), 1e-5f) << "about 0.433 at 100 km/h";

    grip = StepRearBrakeGrip(0.0f, true, 0.0f, 300.0f);
    EXPECT_NEAR(grip.loss, -0.1f, 1e-6f) << "at 300 km/h the cap 0.9 - 1 is negative";
    EXPECT_GT(grip.rear, 1.0f);

    // With no loss yet, the front grip is 1 plus the effect of the weight shift: 0.08 adds 0.24.
    EXPECT_NEAR(StepRearBrakeGrip(0.0f, true, 0.08f, 0.0f).front, 1.24f, 1e-6f);
}

TEST(SpringRates, RearStiffensWithNoseUpPitchAndRelaxesInSteps) {
    struct Case {
        float pitch;
        float rate;
        const char* why;
    };
    const Case cases[] = {
        {350.0f, 35000.0f, "10 degrees nose up: +5000"},   {300.0f, 50000.0f, "60 degrees: capped at +20000"},
        {320.0f, 50000.0f, "40 degrees: exactly the cap"}, {100.0f, 31234.0f, "nose down: current rate kept"},
        {200.0f, 31234.0f, "200 itself is not nose up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The current rate, 31234, cannot come out of the stiffening sum, so getting it back
        // proves that the rate was left alone. Nose-up pitch adds 500 per degree: 350 is 10
        // degrees up, giving 30000 + 5000.
        EXPECT_FLOAT_EQ(StiffenedRearRate(c.pitch, 31234.0f, 30000), c.rate);
    }
    // A whole step of 500 is taken whenever the rate is above normal, so 30300 falls past 30000 to
    // 29800 and then stays there.
    float rate = RelaxedRearRate(30300.0f, 30000);
    EXPECT_FLOAT_EQ(rate, 29800.0f);
    EXPECT_FLOAT_EQ(RelaxedRearRate(rate, 30000), 29800.0f) << "stops once not above normal";
}

TEST(SpringRates, FrontRecoversBy500UpToNormal) {
    float rate = 0.0f;
    // Steps are whole here too: 1000 is below the normal 1200, so another 500 is added, and 1500
    // is then kept.
    const float expected[] = {500.0f, 1000.0f, 1500.0f, 1500.0f};
    for (float e : expected) {
        rate = RecoveredFrontRate(rate, 1200);
        EXPECT_FLOAT_EQ(rate, e);
    }
}

}  // namespace
}  // namespace kickstand
