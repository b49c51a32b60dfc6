#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace ks {

namespace {

void AddRect(FillShape& s, float x0, float y0, float x1, float y1) {
    s.triangles[s.count++] = {{{x0, y0}, {x1, y0}, {x1, y1}}};
    s.triangles[s.count++] = {{{x0, y0}, {x1, y1}, {x0, y1}}};
}

// Where a ray from the centre at this angle (degrees, counter-clockwise from +x) leaves the square.
Vector2 EdgePoint(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    const float reach = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return 270.0f;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
    }
    return 270.0f;
}

}  // namespace

float FillShape::Area() const {
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector2 a = triangles[i].p[0], b = triangles[i].p[1], c = triangles[i].p[2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

FillShape ComputeFill(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    FillShape s;
    amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (amount <= 0.0f) return s;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == FillOrigin::Right) {
                AddRect(s, 1.0f - amount, 0.0f, 1.0f, 1.0f);
            } else {
                AddRect(s, 0.0f, 0.0f, amount, 1.0f);
            }
            return s;
        case FillMethod::Vertical:
            if (origin == FillOrigin::Top) {
                AddRect(s, 0.0f, 1.0f - amount, 1.0f, 1.0f);
            } else {
                AddRect(s, 0.0f, 0.0f, 1.0f, amount);
            }
            return s;
        case FillMethod::Radial360:
            break;
    }
    // A fan from the centre along the square's edge: the start point, the corners the sweep
    // passes, the end point. Clockwise on screen is decreasing angle with y up.
    const float start = StartAngle(origin);
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    std::array<float, 4> offsets{};
    int corners = 0;
    for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float offset = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep) offsets[corners++] = offset;
    }
    // Four at most: an insertion sort (std::sort trips a false bounds warning here).
    for (int i = 1; i < corners; ++i)
        for (int j = i; j > 0 && offsets[j - 1] > offsets[j]; --j) std::swap(offsets[j - 1], offsets[j]);
    const Vector2 centre{0.5f, 0.5f};
    Vector2 previous = EdgePoint(start);
    for (int i = 0; i <= corners; ++i) {
        const float offset = i < corners ? offsets[i] : sweep;
        const Vector2 next = EdgePoint(start + dir * offset);
        s.triangles[s.count++] = {{centre, previous, next}};
        previous = next;
    }
    return s;
}

}  // namespace ks
