/*
 * Checks the drive calculations as plain functions of numbers, so no world or bike is built. Wheel
 * speed times gear ratio gives the engine speed, and the gear choice compares that speed with an
 * upper and a lower limit. The remaining checks cover the rounded road speed and the torque used
 * in reverse.
 */
#include "bike/drive_train.h"

#include <array>

#include <gtest/gtest.h>

namespace kickstand {
namespace {

// Metres per second times 3.6 give km/h, so a count of tenths divided by 36 gives the input speed.
// 368.5 tenths are 36.85 km/h, which must become 36.8; rounding halves upwards would give 36.9.
TEST(PublishedBikeSpeed, RoundsToOneDecimalWithHalvesToEven) {
    struct Case {
        float metresPerSecond;
        float kmh;
        const char* why;
    };
    const Case cases[] = {
        {10.25f, 36.9f, "36.9 km/h exactly"},
        {368.5f / 36.0f, 36.8f, "368.5 tenths: the even neighbour 368"},
        {369.5f / 36.0f, 37.0f, "369.5 tenths: the even neighbour 370"},
        {0.0f, 0.0f, "standing"},
        {0.01f, 0.0f, "creeping rounds to zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(PublishedBikeSpeed(c.metresPerSecond), c.kmh, 1e-4f);
    }
}

// Above the redline the result drops to the up-shift speed: 5000 x 2 = 10000 exceeds 9000 and
// gives 8000. ShiftGears already searches upwards at exactly that speed, so the replaced value
// still asks for a higher gear.
TEST(EngineSpeed, RedlinePublishesExactlyTheUpShiftSpeed) {
    EXPECT_FLOAT_EQ(EngineSpeed(1000.0f, 2.0f, 9000.0f, 8000.0f), 2000.0f);
    EXPECT_FLOAT_EQ(EngineSpeed(5000.0f, 2.0f, 9000.0f, 8000.0f), 8000.0f) << "10000 is above the redline";
    EXPECT_FLOAT_EQ(EngineSpeed(4500.0f, 2.0f, 9000.0f, 8000.0f), 9000.0f) << "at the redline itself: kept";
    EXPECT_FLOAT_EQ(EngineSpeed(-100.0f, 2.0f, 9000.0f, 8000.0f), -200.0f) << "rolling backwards";
}

// The engine speed only decides which search runs; the searches themselves multiply the wheel
// speed by each candidate's ratio. Gears are zero-based, so an expected 1 means second gear.
TEST(ShiftGears, SearchesPickLowestBelowMaxAndHighestAboveMin) {
    const std::array<float, 5> ratios{10.0f, 7.0f, 5.0f, 4.0f, 3.0f};
    const float maxRpm = 8000.0f;
    const float minRpm = 3000.0f;
    struct Case {
        int gear;
        float engineRpm;
        float wheelRpm;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {0, 10000.0f, 1500.0f, 2, "up-shift skips second: 1500 x 7 = 10500, x 5 = 7500"},
        {0, 8000.0f, 1900.0f, 3, "at max: 1900 x 5 = 9500, 1900 x 4 = 7600: skips two gears to fourth"},
        {2, 9000.0f, 3000.0f, 2, "no gear below max: gear kept"},
        {4, 2000.0f, 500.0f, 1, "down-shift: highest gear above min is second (3500)"},
        {3, 3000.0f, 200.0f, 3, "no gear above min (200 x 10 = 2000): gear kept"},
        {3, -500.0f, -100.0f, 3, "rolling backwards: negative speeds never qualify"},
        {2, 5000.0f, 1000.0f, 2, "between min and max: no search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ShiftGears(c.gear, c.engineRpm, c.wheelRpm, ratios, maxRpm, minRpm), c.expected);
    }
}

TEST(ShiftGears, DownShiftReadsTheTicksEngineSpeedNotTheUpShiftedOne) {
    // After the up-shift to second the engine would turn 7000, below the down-shift speed 7500; the
    // down-shift test still reads the tick's 8000 and leaves second alone.
    const std::array<float, 5> ratios{10.0f, 7.0f, 5.0f, 4.0f, 3.0f};
    // Reading 7000 instead would start a down-shift search for a gear above 7500. First gear gives
    // 1000 x 10 = 10000, so the result would be 0 and the up-shift would be undone at once.
    EXPECT_EQ(ShiftGears(0, 8000.0f, 1000.0f, ratios, 8000.0f, 7500.0f), 1);
}

// Negative torque drives backwards. At standstill it is a tenth of 0.9 x 2000, and it fades to
// nothing at a speed of 3.6.
TEST(ReverseTorque, DrivesBackUntilTheReverseSpeedLimit) {
    EXPECT_FLOAT_EQ(ReverseTorque(0.0f, 0.9f, 2000.0f), -180.0f);
    EXPECT_NEAR(ReverseTorque(3.6f, 0.9f, 2000.0f), 0.0f, 1e-3f);
    EXPECT_GT(ReverseTorque(5.0f, 0.9f, 2000.0f), 0.0f) << "past the limit it pushes forward";
}

}  // namespace
}  // namespace kickstand
