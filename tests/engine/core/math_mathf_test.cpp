/*
 * Checks scalar math helpers at the points where simple formulas go wrong: exact halves, wraps,
 * clamps, empty ranges and zero time steps. Most tests walk a table whose reason text goes into
 * the failure message. SmoothDamp keeps its state in the caller's velocity variable, so its tests
 * pass the same variable back in from frame to frame.
 */
#include "engine/core/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ks {
namespace {

TEST(Mathf, RoundSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        float out;
        const char* why;
    };
    // Rounding halves up would give 369 for 368.5, and rounding them away from zero would give -3
    // for -2.5.
    const std::vector<Case> cases = {
        {368.5f, 368, "half, even below"}, {369.5f, 370, "half, even above"},
        {-2.5f, -2, "negative half"},      {-3.5f, -4, "negative half, even below"},
        {0.5f, 0, "half to zero"},         {2.4f, 2, "below half"},
        {2.6f, 3, "above half"},           {-0.6f, -1, "negative above half"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Mathf::Round(c.in), c.out);
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
    }
}

TEST(Mathf, RepeatWrapsIntoZeroToLength) {
    struct Case {
        float t;
        float length;
        float out;
        const char* why;
    };
    // Floats near 360 are about 0.00003 apart, so 360 - 1e-8 rounds to 360 itself. That is outside
    // the range, which excludes the length, so 0 is expected.
    const std::vector<Case> cases = {
        {5, 3, 2, "past one length"},
        {-1, 3, 2, "negative wraps from the top"},
        {3, 3, 0, "exactly one length is the start again"},
        {7.5f, 2.5f, 0, "whole multiple"},
        {-1e-8f, 360, 0, "tiny negative would round up to the length itself"},
        {0.25f, 1, 0.25f, "inside stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const float r = Mathf::Repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(r, c.out);
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, c.length);
    }
    // The period is twice the length: 3.5 is on the way back and gives 4 - 3.5 = 0.5, while 1.5 is
    // still on the way up.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
}

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current;
        float target;
        float out;
        const char* why;
    };
    // Results lie above -180 and up to 180: a difference of 190 becomes 190 - 360 = -170, and 10 -
    // 720 = -710 becomes 10 after two whole turns.
    const std::vector<Case> cases = {
        {350, 10, 20, "wraps forwards through 0"},
        {10, 350, -20, "wraps backwards through 0"},
        {0, 180, 180, "half turn is positive"},
        {0, 190, -170, "past half a turn goes the other way"},
        {720, 10, 10, "whole turns ignored"},
        {-10, 10, 20, "negative start"},
        {45, 45, 0, "same angle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.out, 1e-4f);
    }
    // Results are not wrapped below 360: half of the 20 degree turn gives 350 + 10 = 360. A step
    // that covers the whole turn returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsStepsWithoutPassingTheTarget) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float out;
        const char* why;
    };
    // The step is a size without a sign; the direction comes from where the target lies.
    const std::vector<Case> cases = {
        {0, 10, 3, 3, "step up"},
        {10, 0, 3, 7, "step down"},
        {0, 10, 20, 10, "big step lands on target"},
        {0, 10, 10, 10, "exact step lands on target"},
        {5, 5, 1, 5, "already there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.out);
    }
}

TEST(Mathf, LerpAndClampKeepToTheirRange) {
    struct Case {
        float t;
        float lerp;
        float clamp01;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0.25f, 2.5f, 0.25f, "inside"},
        {1.5f, 10, 1, "above 1 clamps"},
        {-1, 0, 0, "below 0 clamps"},
        {1, 10, 1, "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::Clamp01(c.t), c.clamp01);
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Before clamping this is (30 - 10) / (20 - 10) = 2. The empty range below would divide zero
    // by zero and reads as 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f) << "empty range";
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f, highest = 0.0f;
    // 300 frames of 1/60 s are 5 s, far longer than the smoothing time of 0.3 s. The running
    // maximum catches an overshoot that has settled again by the end.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    float capped = 0.0f, cappedVelocity = 0.0f;
    // The time step comes before the speed limit in the arguments.
    capped = Mathf::SmoothDamp(capped, 100.0f, cappedVelocity, 0.3f, 0.1f, 5.0f);
    EXPECT_LE(capped, 0.5f + 1e-4f) << "max speed 5 for 0.1 s";
}

TEST(Mathf, SmoothDampOnAPausedFrameKeepsItsVelocityFinite) {
    // Time scale 0 gives deltaTime 0; a follower already at its target must not turn NaN.
    float velocity = 0.0f;
    const float value = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    // Reuses the velocity left by the zero-length step, so a NaN in it would spread to this result
    // and fail the comparison.
    EXPECT_GT(Mathf::SmoothDamp(value, 8.0f, velocity, 0.3f, 1.0f / 60.0f), 5.0f)
        << "moves again after the pause";
}

TEST(Mathf, ApproximatelyToleratesRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A gap of 0.001 is thousands of times the spacing of floats near 1, about 0.0000001.
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f) << "zero counts as positive";
}

}  // namespace
}  // namespace ks
