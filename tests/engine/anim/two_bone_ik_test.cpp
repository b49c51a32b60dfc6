/*
 * Checks SolveTwoBoneIK on an arm of two bones, given a goal for the hand and a hint for the side
 * the elbow goes to. The solver returns two turns and moves nothing itself, so Applied works out
 * the resulting joints and the tests measure those. Goals within reach must be met with both bone
 * lengths kept, goals out of reach must leave the arm straight, and broken input must still give
 * finite unit quaternions.
 */
#include "engine/anim/two_bone_ik.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/expect_math.h"

namespace ks {
namespace {

using test::ExpectVectorNear;

// An arm hanging from the shoulder at the origin: upper arm 0.3 m, forearm 0.25 m.
const TwoBoneChain kArm{{0, 0, 0}, {0, -0.3f, 0}, {0, -0.55f, 0}};

// Where the chain's joints end up after the turns (the forearm hangs from the turned elbow).
TwoBoneChain Applied(const TwoBoneChain& c, const TwoBoneTurns& t) {
    // The root turn carries the whole arm, and the middle turn comes on top of it for the lower
    // bone alone. Both are turns in the space of the chain, so the middle one is multiplied on the
    // left; the other order would give a different hand position.
    const Vector3 middle = c.root + t.root * (c.middle - c.root);
    const Vector3 end = middle + t.middle * (t.root * (c.end - c.middle));
    return {c.root, middle, end};
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(TwoBoneIK, ReachesGoalsWithinReachAndKeepsBoneLengths) {
    struct Case {
        Vector3 target;
        Vector3 hint;
        const char* why;
    };
    // With bones of 0.3 and 0.25 the hand can reach distances from 0.05 to 0.55. The first goal is
    // about 0.41 away; the last is exactly 0.55 away, at the very edge.
    const Case cases[] = {
        {{0.3f, -0.2f, 0.2f}, {0, -0.3f, -1}, "forward and to the side, elbow back"},
        {{0, -0.4f, 0.1f}, {0, -0.3f, -1}, "close in: the elbow bends sharply"},
        {{0, 0.3f, 0.35f}, {0, -1, 0}, "raised above the shoulder"},
        {{-0.1f, -0.5f, 0}, {1, 0, 0}, "almost at full stretch"},
        {{0, -0.55f, 0}, {0, 0, 1}, "where the hand already is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TwoBoneChain out = Applied(kArm, SolveTwoBoneIK(kArm, c.target, c.hint));
        ExpectVectorNear(out.end, c.target, 2e-3f);
        EXPECT_NEAR((out.middle - out.root).magnitude(), 0.3f, 1e-4f);
        EXPECT_NEAR((out.end - out.middle).magnitude(), 0.25f, 1e-4f);
    }
}

TEST(TwoBoneIK, ElbowBendsTowardsTheHint) {
    // The goal is about 0.36 from the shoulder, less than the 0.55 of a straight arm, so the elbow
    // has to leave the line.
    const Vector3 target{0, -0.3f, 0.2f};
    for (const Vector3 hint : {Vector3{0, -0.3f, -1}, Vector3{1, -0.3f, 0}, Vector3{-1, 0, 0}}) {
        const TwoBoneChain out = Applied(kArm, SolveTwoBoneIK(kArm, target, hint));
        // The elbow leaves the shoulder-target line on the hint's side.
        const Vector3 dir = target.normalized();
        // The shoulder is at the origin, so positions serve as offsets from it. Removing the part
        // along the goal line leaves the sideways direction of elbow and hint, which may differ by
        // about 8 degrees at most.
        const Vector3 elbowOff = Vector3::ProjectOnPlane(out.middle, dir);
        const Vector3 hintOff = Vector3::ProjectOnPlane(hint, dir);
        EXPECT_GT(Vector3::Dot(elbowOff.normalized(), hintOff.normalized()), 0.99f)
            << "hint " << hint.x << ", " << hint.y << ", " << hint.z;
    }
}

TEST(TwoBoneIK, UnreachableGoalsLeaveTheArmStraightAndPointingAtThem) {
    // The third goal is just 0.01 beyond full reach, the closest of these to the border between
    // bent and straight.
    const Vector3 targets[] = {{0, 0, 2}, {5, -5, 0}, {0, -0.56f, 0}, {0, 100, 0}};
    for (const Vector3 target : targets) {
        SCOPED_TRACE(target.x + target.y + target.z);
        const TwoBoneChain out = Applied(kArm, SolveTwoBoneIK(kArm, target, {0, 0, -1}));
        // Stops the test at the first result that is not finite, as the measurements below would
        // mean nothing with it.
        ASSERT_TRUE(Finite(out.middle) && Finite(out.end));
        const Vector3 dir = target.normalized();
        EXPECT_GT(Vector3::Dot((out.end - out.root).normalized(), dir), 0.9999f);
        EXPECT_NEAR((out.end - out.root).magnitude(), 0.55f, 1e-3f);
    }
}

TEST(TwoBoneIK, DegenerateInputGivesFiniteTurns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        TwoBoneChain chain;
        Vector3 target;
        Vector3 hint;
        const char* why;
    };
    // These inputs lack something a solution needs: a direction to the goal, a side for the elbow,
    // a usable number or a bone with a direction.
    const Case cases[] = {
        {kArm, {0, 0, 0}, {0, 0, -1}, "goal on the shoulder"},
        {kArm, {0, -0.2f, 0}, {0, -0.1f, 0}, "hint on the shoulder-goal line"},
        {kArm, {nan, 0, 0}, {0, 0, -1}, "goal not a number"},
        {kArm, {0, 0, 1}, {inf, 0, 0}, "hint infinite"},
        {{{0, 0, 0}, {0, 0, 0}, {0, -0.25f, 0}}, {0, 0, 0.2f}, {0, 0, -1}, "upper bone of no length"},
        {{{0, 0, 0}, {0, -0.3f, 0}, {0, -0.3f, 0}}, {0, 0, 0.2f}, {0, 0, -1}, "lower bone of no length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TwoBoneTurns t = SolveTwoBoneIK(c.chain, c.target, c.hint);
        for (const Quaternion q : {t.root, t.middle}) {
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            // Unit length matters because a quaternion of another length would scale the bones it
            // turns. Where the hand ends up is left open for these inputs.
            EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace ks
