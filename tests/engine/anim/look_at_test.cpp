/*
 * Checks SolveLookAt, which takes a head's position, facing and up direction, a target and a
 * weight, and returns the turn to apply to that facing. The last argument limits yaw to 70 and
 * pitch to 40 degrees throughout. The tests turn the forward vector by the result and measure
 * where it points, or compare the turn itself when the input gives no usable direction.
 */
#include "engine/anim/look_at.h"

#include <limits>

#include <gtest/gtest.h>

namespace ks {
namespace {

// Targets at height 1.7 are level with the head and need no pitch.
const Vector3 kHead{0, 1.7f, 0};

// The angle in degrees between where the head faces after the turn and the direction to target.
float AngleOffTarget(const Quaternion& turn, Vector3 target) {
    return Vector3::Angle(turn * Vector3::forward(), target - kHead);
}

TEST(LookAt, TurnsTowardsPointsWithinTheLimits) {
    const Vector3 targets[] = {{2, 1.7f, 5}, {-3, 2.5f, 4}, {0, 0.5f, 3}, {0, 1.7f, 10}};
    for (const Vector3 target : targets) {
        const Quaternion turn = SolveLookAt(kHead, Vector3::forward(), Vector3::up(), target, 1.0f, {70, 40});
        EXPECT_LT(AngleOffTarget(turn, target), 0.05f) << target.x << ", " << target.y << ", " << target.z;
    }
}

TEST(LookAt, StopsAtTheLimits) {
    struct Case {
        Vector3 target;
        float yaw;    // expected signed yaw of the new facing, degrees (+ = right)
        float pitch;  // expected pitch, degrees (+ = up)
        const char* why;
    };
    // The limits apply to each axis on its own. The last target is offset from the head by (5, -5,
    // 5): yaw is 45 degrees and pitch is -asin(5 / sqrt(75)) = -35.26, both within the limits.
    const Case cases[] = {
        {{10, 1.7f, 0}, 70, 0, "straight right: yaw stops at 70"},
        {{-10, 1.7f, -1}, -70, 0, "behind on the left: the left limit, never the long way round"},
        {{0, 11.7f, 1}, 0, 40, "almost straight up: pitch stops at 40"},
        {{5, -3.3f, 5}, 45, -35.26f, "within both: reached exactly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vector3 f = SolveLookAt(kHead, Vector3::forward(), Vector3::up(), c.target, 1.0f, {70, 40}) *
                          Vector3::forward();
        EXPECT_NEAR(Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg, c.yaw, 0.05f);
        // The facing has length 1, so its height is the sine of the pitch.
        EXPECT_NEAR(Mathf::Asin(f.y) * Mathf::Rad2Deg, c.pitch, 0.05f);
    }
}

TEST(LookAt, WeightTakesThatShareOfTheTurn) {
    const Vector3 target{1, 1.7f, 1};  // 45 degrees right
    // A weight above 1 counts as 1, so 3 gives the same 45 degrees and does not overshoot.
    const struct {
        float weight;
        float angle;
    } cases[] = {{0, 0}, {0.5f, 22.5f}, {1, 45}, {3, 45}};
    for (const auto& c : cases) {
        const Quaternion turn =
            SolveLookAt(kHead, Vector3::forward(), Vector3::up(), target, c.weight, {70, 40});
        EXPECT_NEAR(Vector3::Angle(turn * Vector3::forward(), Vector3::forward()), c.angle, 0.05f)
            << "weight " << c.weight;
    }
}

TEST(LookAt, DegenerateInputLeavesTheHeadAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: a target on the head itself, a target that is not a number, a facing of no length
    // and a weight that is not a number. The comparison is exact, so the answer has to be identity
    // itself and not a tiny turn.
    const Quaternion cases[] = {
        SolveLookAt(kHead, Vector3::forward(), Vector3::up(), kHead, 1, {70, 40}),
        SolveLookAt(kHead, Vector3::forward(), Vector3::up(), {nan, 0, 0}, 1, {70, 40}),
        SolveLookAt(kHead, Vector3::zero(), Vector3::up(), {0, 0, 5}, 1, {70, 40}),
        SolveLookAt(kHead, Vector3::forward(), Vector3::up(), {0, 0, 5}, nan, {70, 40}),
    };
    for (const Quaternion q : cases) EXPECT_EQ(q, Quaternion::identity());
    // A head facing straight up still gets a finite turn.
    const Quaternion up = SolveLookAt(kHead, Vector3::up(), Vector3::up(), {0, 1.7f, 5}, 1, {70, 40});
    EXPECT_NEAR(Quaternion::Dot(up, up), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ks
