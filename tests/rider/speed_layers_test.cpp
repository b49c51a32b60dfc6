// The rider's foot-down and reversing layers by the bike's speed.

#include <gtest/gtest.h>

#include "rider/speed_layers.h"

namespace kickstand {
namespace {

// The conversion is metres per second times 3.6, rounded to tenths: 10.25 × 3.6 is 36.9 already,
// so rounding leaves it alone.
TEST(SpeedLayers, MeasuredSpeedRoundsToOneDecimalHalvesToEven) {
    EXPECT_FLOAT_EQ(MeasuredKmh(10.25f), 36.9f);
    EXPECT_FLOAT_EQ(MeasuredKmh(0.0f), 0.0f);
    // This input gives 36.85 km/h, a tie between 36.8 and 36.9; rounding halves up would give
    // 36.9.
    EXPECT_FLOAT_EQ(MeasuredKmh(368.5f / 36.0f), 36.8f) << "368.5 tenths go to the even 368";
}

// On an upright bike the weight is 1 - kmh / 15, so 3 km/h gives 0.8. A roll or pitch beyond 10
// degrees leaves the stored weight as it was, and angles wrap: 348 degrees counts as 12 the other
// way.
TEST(SpeedLayers, FootDownFadesOutUpTo15KmhAndStaysPutOnATiltedBike) {
    const struct {
        const char* why;
        float kmh, roll, pitch;
        float lowSpeedWeight;
    } cases[] = {
        {"standing upright", 0.0f, 0.0f, 0.0f, 1.0f},
        {"walking pace", 7.5f, 0.0f, 0.0f, 0.5f},
        {"exactly 15 km/h", 15.0f, 0.0f, 0.0f, 0.0f},
        {"rolled 12 degrees keeps the previous weight", 3.0f, 12.0f, 0.0f, 0.3f},
        {"rolled 12 degrees the other way", 3.0f, 348.0f, 0.0f, 0.3f},
        {"pitched 11 degrees keeps it too", 3.0f, 0.0f, 11.0f, 0.3f},
        {"rolled exactly 10 degrees still counts as upright", 3.0f, 10.0f, 0.0f, 0.8f},
        {"above 15 km/h clears it", 15.1f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The weight starts at 0.3, which no upright row expects, so a kept weight can't be
        // mistaken for a computed one.
        SpeedLayerState s{0.0f, 0.3f, 1.0f, 0.0f};
        // Starts off zero so that the check below proves the call writes it even when the bike
        // isn't reversing.
        float reverseSpeed = 0.7f;
        StepSpeedLayers({c.kmh, c.kmh, false, c.roll, c.pitch}, s, reverseSpeed);
        EXPECT_NEAR(s.lowSpeedLayerWeight, c.lowSpeedWeight, 1e-5f);
        EXPECT_EQ(reverseSpeed, 0.0f);
        EXPECT_EQ(s.reverseSpeedParameter, 0.0f);
    }
}

TEST(SpeedLayers, ReversingPushesAtAPaceThatFollowsTheSpeed) {
    const struct {
        const char* why;
        float bikeSpeed;
        float parameter, pace;
    } cases[] = {
        {"4.5 km/h: the parameter gets 1.5, the pace is capped at 1", 4.5f, 1.5f, 1.0f},
        {"1.5 km/h: half pace", 1.5f, 0.5f, 0.5f},
        {"standing in reverse: no push", 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The foot-down weight starts at 0.8, so the zero expected below has to come from
        // reversing.
        SpeedLayerState s{0.0f, 0.8f, 1.0f, 0.0f};
        float reverseSpeed = 0.0f;
        StepSpeedLayers({c.bikeSpeed, c.bikeSpeed, true, 0.0f, 0.0f}, s, reverseSpeed);
        EXPECT_EQ(s.reverseLayerWeight, 1.0f);
        EXPECT_EQ(s.lowSpeedLayerWeight, 0.0f) << "no foot down while pushing";
        EXPECT_NEAR(s.reverseSpeedParameter, c.parameter, 1e-5f);
        EXPECT_NEAR(reverseSpeed, c.pace, 1e-5f);
        EXPECT_NEAR(s.playbackSpeed, c.pace, 1e-5f);
    }
}

// One state runs through all four calls, because what is tested is how much of it survives from
// one call to the next.
TEST(SpeedLayers, LeavingReverseKeepsThePushUntilThe15KmhMark) {
    SpeedLayerState s;
    float reverseSpeed = 0.0f;
    StepSpeedLayers({1.5f, 1.5f, true, 0, 0}, s, reverseSpeed);
    ASSERT_EQ(s.reverseLayerWeight, 1.0f);

    // Out of reverse at 5 km/h: the parameter drops, the layer and its pace stay.
    StepSpeedLayers({5.0f, 5.0f, false, 0, 0}, s, reverseSpeed);
    EXPECT_EQ(s.reverseSpeedParameter, 0.0f);
    EXPECT_EQ(reverseSpeed, 0.0f);
    EXPECT_EQ(s.reverseLayerWeight, 1.0f);
    // Still the 1.5 / 3 of the first call, although the parameter it came from is now 0.
    EXPECT_NEAR(s.playbackSpeed, 0.5f, 1e-6f);
    StepSpeedLayers({14.9f, 14.9f, false, 0, 0}, s, reverseSpeed);
    EXPECT_EQ(s.reverseLayerWeight, 1.0f);

    // Past 15 km/h everything is back to riding.
    StepSpeedLayers({15.1f, 15.1f, false, 0, 0}, s, reverseSpeed);
    EXPECT_EQ(s.reverseLayerWeight, 0.0f);
    EXPECT_EQ(s.lowSpeedLayerWeight, 0.0f);
    EXPECT_EQ(s.playbackSpeed, 1.0f);
}

}  // namespace
}  // namespace kickstand
