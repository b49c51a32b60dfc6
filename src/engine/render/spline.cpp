/*
 * Turns control points into a Catmull-Rom curve and a dense table of samples with running arc
 * length. The constructor builds the table once through Evaluate and Tangent; sampling by distance
 * and the nearest-point search then read only the table. The curve parameter counts segments, not
 * metres: its whole part picks a segment and its fraction the place inside it. With fewer than two
 * points the table stays empty and the length is 0.
 */
#include "engine/render/spline.h"

#include <algorithm>
#include <limits>

namespace ks {

namespace {
constexpr int kTableStepsPerSegment = 48;
}

Spline::Spline(std::vector<Vector3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    BuildTable();
}

int Spline::segmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    // Closing adds the segment from the last point to the first: 4 points make 4 segments closed,
    // 3 open.
    return closed_ ? n : n - 1;
}

// An open curve needs two points here; Evaluate returns early when there are fewer.
Vector3 Spline::Point(int i) const {
    const int n = static_cast<int>(points_.size());
    // The second modulo handles negative indices: with 4 points, -1 becomes 3.
    if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
    // Open ends are extended by mirroring so the curve starts and ends at the end points.
    if (i < 0) return points_[0] * 2.0f - points_[1];
    if (i >= n)
        return points_[static_cast<std::size_t>(n - 1)] * 2.0f - points_[static_cast<std::size_t>(n - 2)];
    return points_[static_cast<std::size_t>(i)];
}

Vector3 Spline::Evaluate(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    const int segments = segmentCount();
    t = Mathf::Clamp(t, 0.0f, static_cast<float>(segments));
    // Keeps t at the very end in the last segment: with 3 segments, t = 3 gives i = 2 and u = 1.
    int i = std::min(static_cast<int>(t), segments - 1);
    const float u = t - static_cast<float>(i);
    const Vector3 p0 = Point(i - 1), p1 = Point(i), p2 = Point(i + 1), p3 = Point(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so the curve passes through its control
    // points.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 Spline::Tangent(float t) const {
    const float h = 1e-3f;
    const float segments = static_cast<float>(segmentCount());
    // Clamping makes the difference one-sided at the ends of the range.
    const float a = Mathf::Clamp(t - h, 0.0f, segments), b = Mathf::Clamp(t + h, 0.0f, segments);
    const Vector3 d = Evaluate(b) - Evaluate(a);
    return d.sqrMagnitude() > 0.0f ? d.normalized() : Vector3::forward();
}

void Spline::BuildTable() {
    table_.clear();
    const int segments = segmentCount();
    if (segments == 0) return;
    const int steps = segments * kTableStepsPerSegment;
    float distance = 0.0f;
    Vector3 previous = Evaluate(0.0f);
    for (int s = 0; s <= steps; ++s) {
        const float t = static_cast<float>(s) / kTableStepsPerSegment;
        const Vector3 p = Evaluate(t);
        // Adds straight chords, so the length is a close approximation. Three segments give 3 * 48
        // + 1 = 145 samples, the first at distance 0.
        distance += Vector3::Distance(previous, p);
        previous = p;
        table_.push_back({p, Tangent(t), distance});
    }
}

std::vector<SplineSample> Spline::SampleByDistance(float spacing) const {
    std::vector<SplineSample> out;
    if (table_.empty()) return out;
    const float total = length();
    // Rounds up so steps do not exceed the spacing: 10 m at 3 m gives 4 steps of 2.5 m. The 0.01
    // floor guards against zero or negative spacing.
    const int count = std::max(1, static_cast<int>(std::ceil(total / std::max(spacing, 0.01f))));
    // The distances only grow, so j never goes back and the table is walked once.
    std::size_t j = 0;
    for (int k = 0; k <= count; ++k) {
        const float d = total * static_cast<float>(k) / static_cast<float>(count);
        while (j + 1 < table_.size() && table_[j + 1].distance < d) ++j;
        if (j + 1 >= table_.size()) {
            out.push_back(table_.back());
            continue;
        }
        const SplineSample& a = table_[j];
        const SplineSample& b = table_[j + 1];
        const float span = b.distance - a.distance;
        // Repeated control points can give entries at the same distance; these must not divide by
        // zero.
        const float f = span > 0.0f ? (d - a.distance) / span : 0.0f;
        out.push_back({Vector3::LerpUnclamped(a.position, b.position, f),
                       Vector3::LerpUnclamped(a.tangent, b.tangent, f).normalized(), d});
    }
    return out;
}

SplineSample Spline::NearestOnGround(Vector3 p) const {
    SplineSample best;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < table_.size(); ++i) {
        const Vector3 a{table_[i].position.x, 0, table_[i].position.z};
        const Vector3 b{table_[i + 1].position.x, 0, table_[i + 1].position.z};
        const Vector3 q{p.x, 0, p.z};
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        // Projects q onto the segment and clamps to its ends: from (0, 0) to (4, 0), q = (1, 3)
        // gives 4 / 16 = 0.25. The position keeps its interpolated height, and an empty table
        // returns a default sample.
        const float f = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(q - a, ab) / len2) : 0.0f;
        const float d = (a + ab * f - q).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = {Vector3::LerpUnclamped(table_[i].position, table_[i + 1].position, f), table_[i].tangent,
                    Mathf::LerpUnclamped(table_[i].distance, table_[i + 1].distance, f)};
        }
    }
    return best;
}

}  // namespace ks
