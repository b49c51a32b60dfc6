#pragma once
// A smooth curve through control points (Catmull-Rom), sampled by arc length for roads and fences.

#include <vector>

#include "engine/core/vector3.h"

namespace ks {

/// One point on a sampled curve.
struct SplineSample {
    Vector3 position;
    Vector3 tangent;        // unit, along the direction of travel
    float distance = 0.0f;  // arc length from the start (m)
};

class Spline {
public:
    Spline() = default;
    /// A closed spline joins the last point back to the first.
    explicit Spline(std::vector<Vector3> points, bool closed = false);

    const std::vector<Vector3>& points() const { return points_; }
    bool closed() const { return closed_; }
    int segmentCount() const;

    /// The point at t in [0, segmentCount()]; whole numbers are the control points.
    Vector3 Evaluate(float t) const;
    /// Unit direction of travel at t.
    Vector3 Tangent(float t) const;
    /// Total arc length (m).
    float length() const { return table_.empty() ? 0.0f : table_.back().distance; }
    /// Points spaced about `spacing` metres apart along the curve, the ends included.
    std::vector<SplineSample> SampleByDistance(float spacing) const;
    /// The sample nearest to a point (the horizontal distance is what a road needs: y is ignored).
    SplineSample NearestOnGround(Vector3 p) const;

private:
    Vector3 Point(int i) const;
    void BuildTable();

    std::vector<Vector3> points_;
    bool closed_ = false;
    std::vector<SplineSample> table_;  // dense samples with cumulative lengths
};

}  // namespace ks
