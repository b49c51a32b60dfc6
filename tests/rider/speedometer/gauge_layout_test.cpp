// Needle maths and placement of the two instruments.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/mathf.h"
#include "rider/speedometer/gauge_layout.h"
#include "rider/speedometer/speedometer_calibration.h"

namespace kickstand {
namespace {

// The needle stands at the stop angle plus the reading's share of the scale times the sweep, with
// the share held between 0 and 1. For 105 km/h that is -215 + 0.5 × 215 = -107.5; for -800 revs
// the share is 0 and the needle rests at -200.
TEST(NeedleAngle, SportCalibrationSweepsAndClamps) {
    const SpeedometerCalibration sport = *FindSpeedometerCalibration("sport");
    struct Case {
        float reading;
        bool revs;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        {105.0f, false, -107.5f, "half of 210 km/h: half of the 215-degree sweep"},
        {0.0f, false, -215.0f, "standstill"},
        {210.0f, false, 0.0f, "top of the scale"},
        {300.0f, false, 0.0f, "beyond the top the needle stays there"},
        {6000.0f, true, -100.0f, "half the revs"},
        {-800.0f, true, -200.0f, "a wheel turning backwards reads as none"},
        {12000.0f, true, 0.0f, "top of the rev scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both scales go through the same function; the flag only picks which top value and pair
        // of angles it gets.
        const float angle =
            c.revs ? NeedleAngle(c.reading, sport.topRPM, sport.stopRPMAngle, sport.topRPMAngle)
                   : NeedleAngle(c.reading, sport.topSpeed, sport.stopAngle, sport.topSpeedAngle);
        EXPECT_NEAR(angle, c.expected, 1e-4f);
    }
}

// Each bad input must end at the stop angle. Clamping alone would not do: 50 / 0 is infinite and
// would clamp to the top angle, 0 here, and a NaN passes through comparisons unnoticed.
TEST(NeedleAngle, AnUncalibratedScaleRestsAtItsStopAngle) {
    EXPECT_FLOAT_EQ(NeedleAngle(50.0f, 0.0f, -30.0f, 0.0f), -30.0f) << "top 0 would divide by zero";
    EXPECT_FLOAT_EQ(NeedleAngle(0.0f, 0.0f, -30.0f, 0.0f), -30.0f) << "0 / 0";
    // Here the scale is valid and the reading itself is not a number.
    EXPECT_FLOAT_EQ(NeedleAngle(std::numeric_limits<float>::quiet_NaN(), 210.0f, -215.0f, 0.0f), -215.0f);
}

TEST(SpeedometerCalibration, OnlySportIsKnown) {
    EXPECT_TRUE(FindSpeedometerCalibration("sport"));
    EXPECT_FALSE(FindSpeedometerCalibration("Sport")) << "names are case-sensitive";
    EXPECT_FALSE(FindSpeedometerCalibration(""));
}

// Sizes are halved and quartered as whole numbers: 301 / 2 is 150, 301 / 4 is 75, 121 / 2 is 60
// and 22 / 4 is 5. The odd texture sizes are there to make the dropped fractions show.
TEST(GaugePlacement, SpeedDialAtHalfSizeWithWholePixelQuarters) {
    const GaugePlacement g = PlaceSpeedDial(1000.0f, 500.0f, {301, 301}, {121, 22});
    EXPECT_FLOAT_EQ(g.face.x, 550.0f);
    EXPECT_FLOAT_EQ(g.face.y, 400.0f);
    EXPECT_FLOAT_EQ(g.face.width, 150.0f) << "half of 301 drops the fraction";
    EXPECT_FLOAT_EQ(g.face.height, 150.0f);
    EXPECT_FLOAT_EQ(g.pivot.x - g.face.x, 75.0f) << "a quarter of 301";
    EXPECT_FLOAT_EQ(g.pivot.y - g.face.y, 75.0f);
    EXPECT_FLOAT_EQ(g.needle.x, g.pivot.x) << "the needle's left edge on the pivot";
    EXPECT_FLOAT_EQ(g.needle.y, g.pivot.y - 5.0f) << "a quarter of 22";
    EXPECT_FLOAT_EQ(g.needle.width, 60.0f);
    EXPECT_FLOAT_EQ(g.needle.height, 11.0f);
}

// Drawn sizes and offsets round differently here. The face is 301 / 1.5 = 200.67 wide, but the
// pivot offset is the whole-number third, 100, and the needle is raised by 22 / 3 = 7.
TEST(GaugePlacement, RevCounterAtTwoThirdsSizeExactWithWholePixelThirds) {
    const GaugePlacement g = PlaceRevCounter(1000.0f, 500.0f, {301, 200}, {121, 22});
    EXPECT_FLOAT_EQ(g.face.x, 350.0f);
    EXPECT_FLOAT_EQ(g.face.y, 365.0f);
    EXPECT_NEAR(g.face.width, 301.0f / 1.5f, 1e-4f) << "÷ 1.5 keeps the fraction";
    EXPECT_NEAR(g.face.height, 200.0f / 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g.pivot.x - g.face.x, 100.0f) << "a third of 301 drops the fraction";
    EXPECT_FLOAT_EQ(g.pivot.y - g.face.y, 66.0f);
    EXPECT_FLOAT_EQ(g.needle.y, g.pivot.y - 7.0f);
    EXPECT_NEAR(g.needle.width, 121.0f / 1.5f, 1e-4f);
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

TEST(GaugePlacement, BothDialsRiseTogetherAboveABannerAlongTheBottom) {
    // A 720-pixel screen with faces of 300: the speed dial's bottom at 576 + 150 = 726, the rev counter's
    // at 525.6 + 200 = 725.6; the air is 7.2 pixels.
    struct Case {
        float cover;
        float lift;
        const char* why;
    };
    const Case cases[] = {
        {0.0f, 0.0f, "no banner: the dials stay"},
        {100.0f, 726.0f - (720.0f - 100.0f - 7.2f), "a banner 100 high: the lower dial clears it"},
        {-20.0f, 0.0f, "a nonsense cover is none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The lift is worked out once from both faces and then passed to both placements, which is
        // what keeps the dials level with each other.
        const float lift = DialLift(720.0f, {300, 300}, {300, 300}, c.cover);
        EXPECT_NEAR(lift, c.lift, 1e-3f);
        const GaugePlacement speed = PlaceSpeedDial(1280.0f, 720.0f, {300, 300}, {100, 20}, lift);
        const GaugePlacement revs = PlaceRevCounter(1280.0f, 720.0f, {300, 300}, {100, 20}, lift);
        EXPECT_NEAR(speed.face.y, 576.0f - c.lift, 1e-3f);
        EXPECT_NEAR(revs.face.y, 0.73f * 720.0f - c.lift, 1e-3f) << "the pair keeps its arrangement";
        // Without a banner the speed dial's bottom stays at 726, beyond the 720 of the screen, so
        // this bound holds only for a lifted pair.
        if (c.cover > 0.0f) {
            EXPECT_LE(ks::Mathf::Max(speed.face.yMax(), revs.face.yMax()), 720.0f - c.cover);
        }
        EXPECT_NEAR(speed.pivot.y - speed.face.y, 75.0f, 1e-3f) << "the needle's pivot moves with its face";
    }
}

}  // namespace
}  // namespace kickstand
