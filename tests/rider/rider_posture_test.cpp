// How the rider's lean and fore/aft shift follow the hub's inputs and come back when they are released.

#include <gtest/gtest.h>

#include "rider/rider_posture.h"

namespace kickstand {
namespace {

// Checks the two functions that move the rider's posture, with plain values and no scene.
// FollowInputs moves lean and shift towards held inputs, and ComeBack relaxes them once the inputs
// are released. Both change the RiderPosture they are given, so repeated calls act as successive
// ticks. One tick is 0.02 s, which turns a rate of 8 per second into 0.16.
constexpr float kDt = 0.02f;

// The cases fill the inputs in the order steering, throttle, sideways shift, fore/aft shift, and
// the postures as lean, then shift.
struct FollowCase {
    const char* why;
    RiderInputs in;
    RiderPosture start;
    int ticks;
    RiderPosture expected;
};

TEST(RiderPosture, FollowsEachInputAtItsRateAndStopsAtTheInput) {
    const FollowCase cases[] = {
        {"full left steering leans 8/s", {-1, 0, 0, 0}, {}, 5, {-0.8f, 0}},
        {"full left steering stops at -1", {-1, 0, 0, 0}, {}, 20, {-1.0f, 0}},
        {"right steering leans the other way", {1, 0, 0, 0}, {}, 3, {0.48f, 0}},
        {"sideways shift alone leans 6/s", {0, 0, -1, 0}, {}, 5, {-0.6f, 0}},
        {"sideways shift alone reaches -1", {0, 0, -1, 0}, {}, 10, {-1.0f, 0}},
        {"throttle shifts forward 3/s", {0, 0.9f, 0, 0}, {}, 10, {0, 0.6f}},
        {"throttle stops at its own value", {0, 0.9f, 0, 0}, {}, 30, {0, 0.9f}},
        {"braking sits back 3/s", {0, -1, 0, 0}, {}, 10, {0, -0.6f}},
        {"fore/aft shift forward", {0, 0, 0, 1}, {}, 10, {0, 0.6f}},
        {"smaller steering on the same side snaps the lean to it",
         {-0.3f, 0, 0, 0},
         {-0.8f, 0},
         1,
         {-0.3f, 0}},
        {"steering and shift together add their rates", {-1, 0, -1, 0}, {}, 1, {-0.28f, 0}},
        {"throttle and a forward shift: both rules run", {0, 1, 0, 1}, {}, 1, {0, 0.12f}},
        {"a value already at the end is left alone", {-1, 0, 0, 0}, {-1.0f, 0}, 1, {-1.0f, 0}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.why);
        RiderPosture p = c.start;
        // Rates add up within a tick when two inputs act on one axis: steering and sideways shift
        // give 0.16 + 0.12 = 0.28, throttle and forward shift 0.06 + 0.06 = 0.12.
        for (int i = 0; i < c.ticks; ++i) FollowInputs(p, c.in, kDt);
        EXPECT_NEAR(p.lean, c.expected.lean, 1e-4f);
        EXPECT_NEAR(p.moveAlong, c.expected.moveAlong, 1e-4f);
    }
}

TEST(RiderPosture, ReleasedLeanCrossesZeroAndComesBackWithoutSnapping) {
    // 0.05 - 0.12 = -0.07, then +0.12 again: back at 0.05 in the same tick, and it stays there.
    RiderPosture p{0.05f, 0.0f};
    for (int tick = 0; tick < 3; ++tick) {
        ComeBack(p, {}, kDt);
        EXPECT_NEAR(p.lean, 0.05f, 1e-6f) << "tick " << tick;
    }
    // A lean further out relaxes by 6/s and a shift by 2/s, from either side.
    RiderPosture q{-0.5f, 0.5f};
    // One call relaxes both axes: -0.5 + 0.12 = -0.38 and 0.5 - 0.04 = 0.46.
    ComeBack(q, {}, kDt);
    EXPECT_NEAR(q.lean, -0.38f, 1e-6f);
    EXPECT_NEAR(q.moveAlong, 0.46f, 1e-6f);
}

TEST(RiderPosture, ComeBackWaitsForBothInputsOfAnAxis) {
    // The steering case uses 0.0001 to show that there is no dead zone: any input other than zero
    // holds its axis.
    const struct {
        const char* why;
        RiderInputs in;
        bool leanRelaxes, shiftRelaxes;
    } cases[] = {
        {"nothing held", {}, true, true},
        {"steering held", {0.0001f, 0, 0, 0}, false, true},
        {"sideways shift held", {0, 0, -0.5f, 0}, false, true},
        {"throttle held", {0, 0.9f, 0, 0}, true, false},
        {"fore/aft shift held", {0, 0, 0, -0.2f}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Both values start away from zero, so relaxing must change them, and an axis that is held
        // keeps exactly its starting value, which allows the exact comparisons below.
        RiderPosture p{0.5f, -0.5f};
        ComeBack(p, c.in, kDt);
        EXPECT_EQ(p.lean != 0.5f, c.leanRelaxes);
        EXPECT_EQ(p.moveAlong != -0.5f, c.shiftRelaxes);
    }
}

}  // namespace
}  // namespace kickstand
