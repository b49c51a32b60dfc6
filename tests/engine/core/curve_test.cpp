/*
 * Checks curve evaluation between, at and beyond the keys, and how keys are inserted or refused.
 * Keys are written as time, value, in-tangent, out-tangent. Several tests build a curve and hand a
 * table of points to one helper, which compares within 1e-4, while the tests for key order, bad
 * key times and non-finite inputs compare exact results. Curves hold their end values outside the
 * key range, so some tables also probe times before the first key or after the last.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace ks {
namespace {

struct Sample {
    float t;
    float value;
    const char* why;
};

// The trace puts the sample's reason into the failure message, and EXPECT rather than ASSERT lets
// the rest of the table run after a mismatch.
void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.why);
        EXPECT_NEAR(curve.Evaluate(s.t), s.value, 1e-4f) << "at t = " << s.t;
    }
}

TEST(AnimationCurve, FlatTangentsEaseBetweenKeysAndHoldOutside) {
    const AnimationCurve curve{{0, 20, 0, 0}, {100, 1, 0, 0}};
    // At t = 25, s = 0.25 and the ease 3s^2 - 2s^3 gives 0.1875 - 0.03125 = 0.15625, so the value
    // has dropped by that share of the 19 between the keys, to about 17.03.
    ExpectSamples(curve, {
                             {0, 20, "first key"},
                             {50, 10.5f, "halfway is the mean with flat tangents"},
                             {100, 1, "last key"},
                             {150, 1, "after the last key holds its value"},
                             {-10, 20, "before the first key holds its value"},
                             {25, 20 - 19 * 0.15625f, "a quarter in follows the Hermite ease"},
                         });
}

TEST(AnimationCurve, TangentsAreSlopesPerUnitOfTime) {
    // Slope 1 on both sides over an interval of 10 is the straight line v = t; tangents not
    // scaled by the interval would bend it.
    const AnimationCurve curve{{0, 0, 1, 1}, {10, 10, 1, 1}};
    ExpectSamples(curve, {{2.5f, 2.5f, "a quarter in"}, {5, 5, "halfway"}, {9, 9, "near the end"}});
    // The slope is (-4 - 4) / (6 - 2) = -2, so t = 3 reads 4 - 2 = 2 and t = 5 reads 4 - 6 = -2.
    ExpectSamples(AnimationCurve::Linear(2, 4, 6, -4),
                  {{2, 4, "start"}, {3, -2 + 4, "a quarter"}, {5, -2, "three quarters"}, {7, -4, "held"}});
}

TEST(AnimationCurve, UsesTheLeftKeysOutTangentAndTheRightKeysInTangent) {
    // Steep tangents on the outer sides only: the piece between the keys must stay flat.
    const AnimationCurve curve{{0, 0, 100, 0}, {1, 0, 0, 100}};
    ExpectSamples(curve, {{0.3f, 0, "outer tangents ignored"}, {0.7f, 0, "outer tangents ignored"}});
    const AnimationCurve rising{{0, 0, 0, 4}, {1, 0, 0, 0}};
    // h10(s) * dt * outTangent = (s^3 - 2 s^2 + s) * 4 at s = 0.5.
    ExpectSamples(rising, {{0.5f, 0.5f, "left out-tangent lifts the start of the piece"}});
}

TEST(AnimationCurve, PassesThroughEveryKeyOfALongerCurve) {
    AnimationCurve curve;
    curve.AddKey({0, 0, 0, 2});
    curve.AddKey({1, 1, 1, -1});
    curve.AddKey({3, -2, 0, 0});
    ExpectSamples(curve, {{0, 0, "first"}, {1, 1, "middle key"}, {3, -2, "last"}});
    // The slopes beside the middle key are 1 before and -1 after, so 0.001 to either side the
    // value moves by about 0.001, well inside the 0.005 allowed.
    const float before = curve.Evaluate(1.0f - 1e-3f), after = curve.Evaluate(1.0f + 1e-3f);
    EXPECT_NEAR(before, 1.0f, 5e-3f) << "continuous at the middle key";
    EXPECT_NEAR(after, 1.0f, 5e-3f) << "continuous at the middle key";
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAreConstant) {
    ExpectSamples(AnimationCurve{}, {{-5, 0, "empty"}, {0, 0, "empty"}, {5, 0, "empty"}});
    // With a single key there is no interval for the slope of 3 to act on.
    ExpectSamples(AnimationCurve{{2, 7, 3, 3}}, {{-5, 7, "before"}, {2, 7, "at"}, {50, 7, "after"}});
}

TEST(AnimationCurve, KeepsKeysSortedAndRefusesASecondKeyAtOneTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(5, 50), 0);
    // The returned index is the place after sorting: time 1 pushes time 5 to index 1, and time 3
    // then takes index 1 in turn.
    EXPECT_EQ(curve.AddKey(1, 10), 0) << "earlier key goes first";
    EXPECT_EQ(curve.AddKey(3, 30), 1);
    EXPECT_EQ(curve.AddKey(3, 99), -1) << "time already taken";
    // ASSERT ends the test on a wrong length, because the lines below index the key array.
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 1.0f);
    EXPECT_EQ(curve.keys()[1].value, 30.0f);
    EXPECT_EQ(curve.keys()[2].time, 5.0f);

    const AnimationCurve fromList{{4, 1, 0, 0}, {0, 2, 0, 0}, {4, 3, 0, 0}};
    ASSERT_EQ(fromList.length(), 2);
    EXPECT_EQ(fromList.keys()[0].value, 2.0f);
    EXPECT_EQ(fromList.keys()[1].value, 1.0f) << "the first key at a time wins";
}

TEST(AnimationCurve, NonFiniteKeyTimeIsLoggedAndIgnored) {
    // The warnings are expected here, so they are kept off stderr; the capture still receives
    // them.
    Log::SetStderrEnabled(false);
    LogCapture log;
    AnimationCurve curve{{0, 1, 0, 0}};
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::infinity(), 5), -1);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(curve.length(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite time"));
    EXPECT_EQ(curve.Evaluate(3), 1.0f);
}

// A NaN input (a speed gone bad) has no place between keys: it must read the first key, never past
// the key array.
TEST(AnimationCurve, EvaluatingNaNOrInfinityGivesAnEndKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve curve{{0, 1, 0, 2}, {1, 3, 2, 0}, {2, 7, 0, 0}};
    EXPECT_EQ(curve.Evaluate(nan), 1.0f);
    EXPECT_EQ(curve.Evaluate(-nan), 1.0f);
    EXPECT_EQ(curve.Evaluate(-inf), 1.0f);
    EXPECT_EQ(curve.Evaluate(inf), 7.0f);
    const AnimationCurve single{{5, 4, 0, 0}};
    EXPECT_EQ(single.Evaluate(nan), 4.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the Hermite formula, an infinite tangent gives infinity or NaN, so such a piece is
    // held at its left value instead. The first piece has it on the left key's out side, the
    // second on the right key's in side.
    const AnimationCurve curve{{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 9, inf, 0}};
    ExpectSamples(curve, {{0.5f, 1, "infinite out-tangent holds the left value"},
                          {1, 5, "reaches the next key at its time"},
                          {1.5f, 5, "infinite in-tangent on the right key holds too"},
                          {2, 9, "last key"}});
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
    ExpectSamples(curve, {{0, 0, "start"}, {1, 0.5f, "midpoint"}, {2, 1, "end"}});
    // s = 0.1 / 2 = 0.05 gives 3 * 0.0025 - 2 * 0.000125 = 0.00725, while a straight line would
    // already be at 0.05.
    EXPECT_LT(curve.Evaluate(0.1f), 0.05f) << "slow start";
}

}  // namespace
}  // namespace ks
