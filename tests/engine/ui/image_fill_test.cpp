// The share of an image a fill amount shows.

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/image_fill.h"

namespace ks {
namespace {

// Tests the triangles that ComputeFill returns for a unit square, once by their total area and
// once by the points they cover. Covers takes a point as inside a triangle when the cross products
// along its three sides do not have mixed signs, so either winding works and a point on an edge
// counts as covered. In these coordinates y grows upwards: a fill from the bottom holds y = 0.1.
bool Covers(const FillShape& s, Vector2 p) {
    for (int i = 0; i < s.count; ++i) {
        const Vector2 a = s.triangles[i].p[0], b = s.triangles[i].p[1], c = s.triangles[i].p[2];
        const auto side = [&](Vector2 u, Vector2 v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// Radial fills sweep an angle, so the area equals the amount where the sweep ends on a corner or an
// edge's middle (multiples of an eighth).
TEST(ImageFill, CoveredAreaIsTheFillAmount) {
    // Not a number fails every comparison, so a clamp to 0..1 can let it through. The last case
    // demands an empty shape for it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* why;
        FillMethod method;
        FillOrigin origin;
        float amount;
        float area;
    };
    // An eighth from the bottom turns 45 degrees from the middle of the edge to a corner. That is
    // the triangle (0.5, 0.5), (0.5, 0), (0, 0), with an area of 0.125.
    const Case cases[] = {
        {"horizontal 30%", FillMethod::Horizontal, FillOrigin::Left, 0.3f, 0.3f},
        {"vertical from the top 70%", FillMethod::Vertical, FillOrigin::Top, 0.7f, 0.7f},
        {"radial an eighth (inside one corner's span)", FillMethod::Radial360, FillOrigin::Bottom, 0.125f,
         0.125f},
        {"radial a quarter", FillMethod::Radial360, FillOrigin::Bottom, 0.25f, 0.25f},
        {"radial five eighths past three corners", FillMethod::Radial360, FillOrigin::Right, 0.625f, 0.625f},
        {"radial full", FillMethod::Radial360, FillOrigin::Top, 1.0f, 1.0f},
        {"empty", FillMethod::Radial360, FillOrigin::Bottom, 0.0f, 0.0f},
        {"over 1 is full", FillMethod::Horizontal, FillOrigin::Left, 3.0f, 1.0f},
        {"negative is empty", FillMethod::Vertical, FillOrigin::Bottom, -1.0f, 0.0f},
        {"not a number is empty", FillMethod::Radial360, FillOrigin::Bottom, nan, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Also fails if the area comes out as not a number, since no such value lies within the
        // tolerance.
        EXPECT_NEAR(ComputeFill(c.method, c.origin, c.amount, true).Area(), c.area, 1e-4f);
    }
}

TEST(ImageFill, FillsGrowFromTheirOrigin) {
    struct Case {
        const char* why;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        Vector2 inside, outside;
    };
    const Case cases[] = {
        {"from the right", FillMethod::Horizontal, FillOrigin::Right, true, {0.9f, 0.5f}, {0.1f, 0.5f}},
        {"from the bottom", FillMethod::Vertical, FillOrigin::Bottom, true, {0.5f, 0.1f}, {0.5f, 0.9f}},
        // Clockwise on screen from the bottom edge sweeps through the lower-left first.
        {"radial clockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         {0.2f, 0.1f},
         {0.8f, 0.1f}},
        {"radial anticlockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         {0.8f, 0.1f},
         {0.2f, 0.1f}},
        {"radial clockwise from the top",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         {0.8f, 0.9f},
         {0.2f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A quarter is small enough to tell the origins apart: from the right it covers x from
        // 0.75 to 1, so 0.9 is inside and 0.1 outside. A radial quarter from the bottom covers one
        // lower quadrant, and the direction decides which.
        const FillShape s = ComputeFill(c.method, c.origin, 0.25f, c.clockwise);
        EXPECT_TRUE(Covers(s, c.inside));
        EXPECT_FALSE(Covers(s, c.outside));
    }
}

}  // namespace
}  // namespace ks
