/*
 * Checks what rotations do to vectors more than which components they store, so q and -q count as
 * the same rotation. Most tests loop over a table of cases, and SCOPED_TRACE adds the row's reason
 * text to a failure message. RotationGap is the shared yardstick: two quaternions are each applied
 * to the basis vectors and the results compared. Euler conversion is tested in both directions,
 * then the tests move on to building, blending, inverting and measuring rotations.
 */
#include "engine/core/quaternion.h"

#include <gtest/gtest.h>

#include "support/expect_math.h"

#include <algorithm>
#include <vector>

namespace ks {
namespace {

using test::ExpectVectorNear;

/// How far apart two rotations put the basis vectors (0 when they are the same rotation, whatever
/// the sign of the quaternions).
float RotationGap(Quaternion a, Quaternion b) {
    // Keeps the largest of the three distances, because a turn about one basis vector leaves that
    // vector in place and shows up only in the others. For small angles the gap is close to the
    // angle in radians, so a limit of 2e-3 is about 0.11 degrees and 1e-5 about 0.0006 degrees.
    float gap = 0.0f;
    for (const Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()})
        gap = std::max(gap, Vector3::Distance(a * v, b * v));
    return gap;
}

// The range is half open: a full turn has to read as 0, not 360. NaN fails both comparisons, so it
// counts as out of range too.
bool InDegreeRange(float deg) {
    return deg >= 0.0f && deg < 360.0f;
}

TEST(Quaternion, RotatesAxesTheGameWay) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
        const char* why;
    };
    // Pitching forward by 10 degrees gives (0, -0.174, 0.985); the negative y is what makes a
    // small positive pitch nose down.
    const float s10 = std::sin(10.0f * Mathf::Deg2Rad), c10 = std::cos(10.0f * Mathf::Deg2Rad);
    // The two-angle rows pin down the order z, then x, then y. Euler(90, 90, 0) takes forward to
    // down by the pitch, and the heading then leaves down alone; with the heading first the result
    // would be right. Euler(90, 0, 90) takes right to up by the roll, then up to forward by the
    // pitch; with the pitch first it would end at up.
    const std::vector<Case> cases = {
        {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right(),
         "+90 about y turns +z into +x"},
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right(), "heading 90 faces right"},
        {Quaternion::Euler(0, -90, 0), Vector3::forward(), Vector3::left(), "heading -90 faces left"},
        {Quaternion::Euler(10, 0, 0), Vector3::forward(), {0, -s10, c10}, "pitch just above 0 is nose down"},
        {Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward(), "pitch turns up towards forward"},
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up(), "roll turns right towards up"},
        {Quaternion::Euler(90, 90, 0), Vector3::forward(), Vector3::down(), "x applies before y"},
        {Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward(), "z applies before x"},
        {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}, "identity leaves vectors alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectVectorNear(c.rotation * c.input, c.expected, 1e-5f);
    }
}

TEST(Quaternion, EulerAnglesReadBackTheSameRotation) {
    struct Case {
        Vector3 in;
        // When false, out is not compared, and the row is held to the range check and the rotation
        // check alone.
        bool exact;  // false where several triples name the rotation and another one is read back
        Vector3 out;
        const char* why;
    };
    // At exactly +90 pitch only y - z affects the rotation, so 30 and 20 read back as heading 10
    // with roll 0. At -90 only y + z matters, giving heading 50. A pitch of 120 is read as 60 with
    // heading and roll both turned by 180, which names the same rotation with a pitch short of
    // vertical.
    const std::vector<Case> cases = {
        {{0, 0, 0}, true, {0, 0, 0}, "identity"},
        {{10, 20, 30}, true, {10, 20, 30}, "plain angles come back as given"},
        {{-30, 45, 10}, true, {330, 45, 10}, "negative pitch wraps into [0, 360)"},
        {{30, -90, -45}, true, {30, 270, 315}, "negative heading and roll wrap"},
        {{0, 359.5f, 0}, true, {0, 359.5f, 0}, "heading just under a full turn stays below 360"},
        {{0, 720.0f + 15.0f, 0}, true, {0, 15, 0}, "several turns reduce"},
        {{120, 0, 0}, true, {60, 180, 180}, "pitch past vertical reads as flipped heading and roll"},
        {{89.0f, 30, 20}, true, {89.0f, 30, 20}, "near gimbal lock keeps all three"},
        {{89.5f, 30, 20}, true, {89.5f, 30, 20}, "closer to gimbal lock still keeps all three"},
        {{89.99f, 200, 10}, false, {}, "within a hundredth of a degree of straight down"},
        {{90, 30, 20}, true, {90, 10, 0}, "straight down: roll folds into heading (y - z)"},
        {{-90, 30, 20}, true, {270, 50, 0}, "straight up: roll folds into heading (y + z)"},
        {{270.5f, 100, -60}, true, {270.5f, 100, 300}, "near straight up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        // Needs its own check because the rotation comparison below can't see whole turns: a pitch
        // of -30 and one of 330 build the same rotation.
        EXPECT_TRUE(InDegreeRange(e.x) && InDegreeRange(e.y) && InDegreeRange(e.z))
            << e.x << ", " << e.y << ", " << e.z;
        // Rebuilding from the angles read back holds for every row, even where the triple itself
        // differs from the input.
        EXPECT_LT(RotationGap(Quaternion::Euler(e), q), 2e-3f);
        if (c.exact) ExpectVectorNear(e, c.out, 0.01f);
    }
}

TEST(Quaternion, EulerAnglesStayAccurateAcrossPitchesNearVertical) {
    // Sweeps the pitch through both gimbal-lock poles, where reading back loses the most digits.
    float worst = 0.0f;
    // The step does not divide 90 evenly, so samples fall at irregular distances from the poles.
    // The sweep makes about 13,000 pitches, each with nine heading and roll pairs, so close to
    // 120,000 rotations.
    for (float x = -91.0f; x <= 91.0f; x += 0.0137f) {
        for (const float y : {0.0f, 95.0f, -170.0f})
            for (const float z : {0.0f, -60.0f, 179.0f}) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // Collects the worst gap for one check after the loops, so a bad stretch of
                // pitches gives one failure instead of thousands.
                worst = std::max(worst, RotationGap(Quaternion::Euler(q.eulerAngles()), q));
            }
    }
    EXPECT_LT(worst, 2e-3f);
}

TEST(Quaternion, LevelStartRotationReadsAsItsHeading) {
    // With x and z at 0 this is a pure turn about y, where y is the sine and w the cosine of half
    // the heading: 2 * atan2(0.8562, 0.5166) is 117.79 degrees.
    const Quaternion start{0.0f, 0.8562085f, 0.0f, 0.5166305f};
    const Vector3 e = start.eulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 117.79f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(Quaternion, SanitizedTurnsZeroIntoIdentityAndNormalisesTheRest) {
    // A zero quaternion has no length to divide by, so it needs a result of its own; the
    // comparison is exact.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).sanitized(), Quaternion::identity());
    // Length 2 is divided out, leaving (0, 1, 0, 0), a half turn about y.
    const Quaternion q = Quaternion(0, 2, 0, 0).sanitized();
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

TEST(Quaternion, LookRotationFacesForwardWithUpInItsPlane) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::up(), "already facing forward"},
        {Vector3::right(), Vector3::up(), "quarter turn right"},
        {Vector3::back(), Vector3::up(), "half turn"},
        {{1, 1, 1}, Vector3::up(), "diagonal, not normalised"},
        {{0.3f, -0.8f, 0.2f}, {0.1f, 1, 0.3f}, "tilted up vector not perpendicular to forward"},
        {{0, 0, 1}, {1, 1, 0}, "rolled up vector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The given forward may have any length, so it is normalised before the comparison: {1, 1,
        // 1} becomes about 0.577 on each axis.
        ExpectVectorNear(q * Vector3::forward(), c.forward.normalized(), 1e-5f);
        // For forward {1, 1, 1} and up (0, 1, 0), taking out the forward part leaves (-1/3, 2/3,
        // -1/3), or about (-0.408, 0.816, -0.408) at unit length. No row has up parallel to
        // forward, since the projection would then be zero and give nothing to compare with.
        const Vector3 upOut = q * Vector3::up();
        // Up is the given up with its forward part removed.
        ExpectVectorNear(upOut, Vector3::ProjectOnPlane(c.up, c.forward).normalized(), 1e-5f);
    }
}

TEST(Quaternion, LookRotationOfARotatedFrameGivesTheRotationBack) {
    for (const Vector3 e : {Vector3{10, 20, 30}, Vector3{-45, 170, 5}, Vector3{60, -100, -80}}) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        // The rotated forward and up are already perpendicular and together fix the whole
        // rotation, roll included, so the original must come back with no freedom left.
        EXPECT_LT(RotationGap(Quaternion::LookRotation(q * Vector3::forward(), q * Vector3::up()), q), 1e-5f);
    }
}

TEST(Quaternion, LookRotationCopesWithDegenerateDirections) {
    // A zero forward names no direction at all, and the result must be exactly identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward along up: no plane to take up from, but forward must still be honoured.
    ExpectVectorNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(), 1e-5f);
    // As with straight up, the roll is left open here: just the forward direction is checked,
    // because the default up gives no way to choose one.
    ExpectVectorNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down(), 1e-5f);
}

TEST(Quaternion, SlerpFollowsTheShortArcAndClampsT) {
    const Quaternion a = Quaternion::identity();
    struct Case {
        Quaternion b;
        float t;
        Quaternion expected;
        const char* why;
    };
    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
    // The 270 degree row tells the short arc from the long one: 270 about up is the same rotation
    // as -90, so halfway is -45, while the long way round would give 135. The rows with t at 2 and
    // -1 expect the end and the start themselves.
    const std::vector<Case> cases = {
        {quarter, 0.5f, Quaternion::AngleAxis(45, Vector3::up()), "midpoint of a quarter turn"},
        {quarter, 0.25f, Quaternion::AngleAxis(22.5f, Vector3::up()), "quarter of the way"},
        {Quaternion::AngleAxis(270, Vector3::up()), 0.5f, Quaternion::AngleAxis(-45, Vector3::up()),
         "270 degrees is reached the short way round"},
        {Quaternion::AngleAxis(160, Vector3::right()), 0.5f, Quaternion::AngleAxis(80, Vector3::right()),
         "wide arc about another axis"},
        {quarter, 2.0f, quarter, "t above 1 clamps to the end"},
        {quarter, -1.0f, a, "t below 0 clamps to the start"},
        {Quaternion::AngleAxis(0.01f, Vector3::up()), 0.5f, Quaternion::AngleAxis(0.005f, Vector3::up()),
         "nearly equal rotations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quaternion q = Quaternion::Slerp(a, c.b, c.t);
        EXPECT_LT(RotationGap(q, c.expected), 1e-5f);
        // RotationGap alone is not a check of length, so the unit length of the blend is tested
        // separately.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Lerp gets the same rows, clamping and short arc included, but need not follow the arc at
        // even speed. A gap of 0.05 allows it to be about 2.9 degrees off.
        EXPECT_LT(RotationGap(Quaternion::Lerp(a, c.b, c.t), c.expected), 0.05f) << "Lerp stays close";
    }
}

TEST(Quaternion, InverseUndoesTheRotation) {
    for (const Vector3 e : {Vector3{10, 20, 30}, Vector3{-80, 200, 45}, Vector3{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        // Multiplies with the inverse on the right; the next check has it on the left, so both
        // orders are covered.
        EXPECT_LT(RotationGap(q * Quaternion::Inverse(q), Quaternion::identity()), 1e-5f);
        // The brackets matter: the vector is rotated first and the result rotated back, so two
        // vector rotations are tested and not a product of quaternions.
        ExpectVectorNear(Quaternion::Inverse(q) * (q * Vector3{1, -2, 3}), {1, -2, 3}, 1e-5f);
    }
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from;
        Vector3 to;
        const char* why;
    };
    // For opposite directions the cross product is zero and gives no axis, while endless half
    // turns would do. These rows therefore check where the vector lands, not which axis was taken.
    // The last row has a cross product that is tiny but not zero, the hard spot between the
    // general case and the exact opposite.
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::right(), "quarter turn"},
        {{1, 2, 3}, {-3, 0.5f, 2}, "arbitrary, not normalised"},
        {Vector3::up(), Vector3::up(), "same direction"},
        {Vector3::forward(), Vector3::back(), "opposite along z"},
        {Vector3::right(), Vector3::left(), "opposite along x (the fallback axis)"},
        {Vector3::up(), Vector3::down(), "opposite along y"},
        {{0, 0, 1}, {0.0001f, 0, -1}, "almost opposite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVectorNear(q * c.from.normalized(), c.to.normalized(), 1e-4f);
        // A quaternion that is not of unit length could come out of the nearly opposite case,
        // where very small values are scaled up.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Quaternion, AngleAxisRoundTripsAndAnglesMeasureTheTurn) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis {1, 1, 0} has length 1.41 on the way in, and is expected back at unit length, about
    // (0.707, 0.707, 0).
    Quaternion::AngleAxis(130, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 130.0f, 1e-3f);
    ExpectVectorNear(axis, Vector3{1, 1, 0}.normalized(), 1e-5f);

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 75, 0)), 75.0f, 1e-2f);
    // Crossing the 0/360 seam must give the short turn of 20 degrees, not the 340 between the two
    // numbers.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-2f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    // The step is in degrees: 30 out of the 90 between the ends, a third of the way.
    EXPECT_LT(RotationGap(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)), 1e-5f);
    EXPECT_LT(RotationGap(Quaternion::RotateTowards(from, to, 200), to), 1e-5f) << "never overshoots";
}

}  // namespace
}  // namespace ks
