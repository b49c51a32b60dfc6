/*
 * Stores a box as centre and half-size and works out the corners on demand. Growing goes through
 * the corners and back by FromMinMax, while the overlap and point tests compare corners axis by
 * axis.
 */
#pragma once
// An axis-aligned box: centre and half-size (extents), in metres.

#include "engine/core/matrix4x4.h"
#include "engine/core/vector3.h"

namespace ks {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    // Takes the full size, not the half: a size of 2 on an axis is stored as an extent of 1.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    /// Grows to include the point.
    void Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The comparisons are inclusive, so boxes that only touch count as intersecting.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    /// The axis-aligned box around this box moved by an affine matrix.
    Bounds TransformedBy(const Matrix4x4& m) const {
        const Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        // Each new half-size sums the old ones weighted by the absolute values of a matrix row, so
        // no terms cancel and every corner fits. Extents (1, 1, 0) turned 45 degrees about z
        // become about (1.41, 1.41, 0); turning that back gives (2, 2, 0), so transform the
        // original box rather than an earlier result.
        for (int row = 0; row < 3; ++row) {
            const float v = Mathf::Abs(m(row, 0)) * extents.x + Mathf::Abs(m(row, 1)) * extents.y +
                            Mathf::Abs(m(row, 2)) * extents.z;
            (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
        }
        // Fields are set directly, since the two-argument constructor would halve e again.
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace ks
