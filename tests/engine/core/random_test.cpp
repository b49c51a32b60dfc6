/*
 * Checks the random generator in two ways: equal seeds must repeat a sequence exactly, and large
 * samples must keep to their bounds and averages. The statistical tests use fixed seeds, so they
 * give the same outcome on each run and do not fail by chance now and then. Their limits are
 * several times wider than the expected scatter.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace ks {
namespace {

/// A mix of every kind of draw, so a determinism check covers them all.
std::vector<float> Draws(Random& random, int count) {
    // Each round appends five floats, one per kind of draw and in a fixed order, so a count of 200
    // gives 1000 values. The generator is taken by reference and moves on, so a second call
    // continues the sequence.
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.value());
        out.push_back(static_cast<float>(random.Range(-100, 100)));
        out.push_back(random.Range(-3.0f, 7.0f));
        out.push_back(random.onUnitSphere().x);
        out.push_back(random.insideUnitSphere().z);
    }
    return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), other(1235);
    const std::vector<float> first = Draws(a, 200);
    EXPECT_EQ(first, Draws(b, 200));
    EXPECT_NE(first, Draws(other, 200)) << "neighbouring seeds differ";
    a.Seed(1234);
    EXPECT_EQ(first, Draws(a, 200)) << "reseeding restarts the sequence";
}

TEST(Random, ZeroSeedStillProducesVariedNumbers) {
    Random random(0);
    const uint32_t first = random.NextBits();
    bool varied = false;
    // A generator that only shifts and xors its state would stay at zero for ever if seeded with
    // zero; one differing value in ten is enough to rule that out.
    for (int i = 0; i < 10; ++i) varied |= random.NextBits() != first;
    EXPECT_TRUE(varied);
}

TEST(Random, GlobalGeneratorIsReseedable) {
    Random::InitState(42);
    Random reference(42);
    // The reference is a separate generator with the same seed, so drawing from one does not move
    // the other.
    EXPECT_EQ(Draws(Random::Global(), 50), Draws(reference, 50));
    // The draws above have moved the global generator on, so it is seeded again before each of the
    // two values compared.
    Random::InitState(42);
    const int first = Random::Global().Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Global().Range(0, 1000000), first);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int a;
        int b;
        const char* why;
    };
    // The widest row spans 2^32 - 1 values, more than an int can hold, so computing b - a as int
    // would overflow. The row {3, 4} can give nothing but 3.
    const std::vector<Case> cases = {
        {0, 10, "small range"},    {-5, 5, "across zero"},
        {3, 4, "single value"},    {INT_MIN, INT_MAX, "the widest range does not overflow"},
        {-10, -2, "all negative"},
    };
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5) << "empty range gives its start";
    EXPECT_EQ(random.Range(7, 2), 7) << "reversed range gives its start";
}

TEST(Random, IntegerRangeReachesEveryValueAboutEqually) {
    Random random(99);
    std::array<int, 7> counts{};
    // Each of the seven values is expected 10,000 times and may be off by 500. The standard
    // deviation is about 93, so the limit is more than five times that.
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(random.Range(0, 7))];
    for (size_t v = 0; v < counts.size(); ++v) {
        SCOPED_TRACE(testing::Message() << "value " << v);
        EXPECT_NEAR(counts[v], draws / 7, draws / 7 / 20);  // within 5 %
    }
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random random(5);
    double sum = 0.0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // The bounds are given high to low on purpose; unlike the integer version, the float range
        // accepts them in either order and may reach both ends.
        const float r = random.Range(2.5f, -1.5f);
        ASSERT_GE(r, -1.5f) << "either order";
        ASSERT_LE(r, 2.5f);
        // With equal bounds the result must be that exact value, without rounding from the
        // interpolation.
        ASSERT_EQ(random.Range(0.1f, 0.1f), 0.1f);
    }
    // The mean of 20,000 uniform draws scatters by about 0.002, so 0.01 is roughly five times
    // that.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(Random, SpherePointsLieOnOrInsideTheSphereWithoutBias) {
    Random random(11);
    Vector3 sumOn, sumInside;
    double sumCubedRadius = 0.0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vector3 on = random.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        const Vector3 inside = random.insideUnitSphere();
        // The small margin is for rounding in the length, not for points outside the sphere.
        ASSERT_LE(inside.magnitude(), 1.0f + 1e-6f);
        const Vector2 disc = random.insideUnitCircle();
        ASSERT_LE(disc.magnitude(), 1.0f + 1e-6f);
        sumOn += on;
        sumInside += inside;
        // The squared length times the length is the cube of the radius.
        sumCubedRadius += static_cast<double>(inside.sqrMagnitude()) * inside.magnitude();
    }
    // The average of 20,000 unit vectors in random directions has a length of about 0.007, so 0.02
    // leaves room for chance but would show a clear lean to one side.
    EXPECT_LT((sumOn / draws).magnitude(), 0.02f) << "no favoured direction";
    EXPECT_LT((sumInside / draws).magnitude(), 0.02f) << "no favoured direction";
    // Uniform in volume: the cube of the radius is uniform in [0, 1].
    EXPECT_NEAR(sumCubedRadius / draws, 0.5, 0.01);
}

}  // namespace
}  // namespace ks
