/*
 * Checks vectors, colours and rectangles with inputs small enough to work out by hand. Exact
 * comparison is used where a result should be a given value untouched, and a small tolerance where
 * arithmetic may round. Several tests pair a normal case with its limit, such as zero length, a t
 * outside 0 to 1 or touching edges.
 */
#include <gtest/gtest.h>

#include "support/expect_math.h"

#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace ks {
namespace {

using test::ExpectVectorNear;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // The three lines step through x, y, z in a cycle. Swapping the two arguments of any of them
    // would flip the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3, AnglesAreInDegreesAndSignedByTheAxis) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float signedAboutUp;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::right(), 90, "turning right about up is positive, like a heading"},
        {Vector3::forward(), Vector3::left(), -90, "turning left is negative"},
        {Vector3::forward(), {1, 0, 1}, 45, "diagonal, not normalised"},
        {Vector3::forward(), Vector3::back(), 180, "opposite"},
        {Vector3::forward(), Vector3::forward(), 0, "same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // For opposite vectors the cross product is zero and gives no sign, and the table settles
        // on +180.
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3f);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.signedAboutUp), 1e-3f);
    }
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f) << "no direction, no angle";
}

TEST(Vector3, ProjectionsSplitAVector) {
    const Vector3 v{3, 4, 5};
    const Vector3 n{0, 2, 0};
    // The normal has length 2 on purpose. The dot product 8 divided by the squared length 4 gives
    // 2, and twice n is (0, 4, 0); leaving out the division would give (0, 16, 0).
    ExpectVectorNear(Vector3::Project(v, n), {0, 4, 0}, 1e-6f);
    // The two parts add up to v again: (0, 4, 0) + (3, 0, 5).
    ExpectVectorNear(Vector3::ProjectOnPlane(v, n), {3, 0, 5}, 1e-6f);
    // A zero direction would mean dividing by a squared length of 0, so zero is expected instead
    // of NaN.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
}

TEST(Vector3, LengthHelpersLeaveTinyAndShortVectorsAlone) {
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero()) << "too short to have a direction";
    EXPECT_NEAR(Vector3(3, 4, 0).normalized().magnitude(), 1.0f, 1e-6f);
    // Length 5 against a limit of 2.5 halves each component.
    ExpectVectorNear(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}, 1e-6f);
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 2.5f), Vector3(1, 0, 0));
    ExpectVectorNear(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}, 1e-6f);
    // A step longer than the distance lands exactly on the target, so callers can compare for
    // arrival.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 40), Vector3(0, 0, 10));
    ExpectVectorNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), {2, 4, 6}, 1e-6f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, -1.0f), Vector2(0, 0));
}

TEST(Color, PacksBytesInPixelOrder) {
    // Red sits in the lowest byte and alpha in the highest, so opaque red has FF at both ends.
    EXPECT_EQ(Color(1, 0, 0, 1).ToRGBA8(), 0xFF0000FFu);
    EXPECT_EQ(Color(0, 0, 1, 0).ToRGBA8(), 0x00FF0000u);
    // The half channel is 127.5 out of 255 and rounds up to 0x80.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToRGBA8(), 0xFF8000FFu) << "out-of-range channels clamp";
    // From the top byte down: 78 is 4E, 56 is 38, 34 is 22 and 12 is 0C.
    EXPECT_EQ(Color::FromBytes(12, 34, 56, 78).ToRGBA8(), 0x4E38220Cu) << "bytes round trip";
}

TEST(Rect, ContainsItsMinimumEdgesButNotItsMaximumOnes) {
    // Position then size: the rectangle runs from 10 to 40 in x and from 20 to 60 in y.
    const Rect r{10, 20, 30, 40};
    struct Case {
        Vector2 p;
        bool inside;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{10, 20}, true, "minimum corner"}, {{25, 40}, true, "middle"},
        {{40, 30}, false, "right edge"},    {{20, 60}, false, "top edge"},
        {{9.99f, 30}, false, "just left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(r.Contains(c.p), c.inside);
    }
    // The other rectangle starts one unit inside the top right corner, so they share a 1 by 1
    // square.
    EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5})) << "touching edges do not overlap";
}

}  // namespace
}  // namespace ks
