/*
 * Stores a centre and half-sizes, from which corners and full size are derived on demand; both
 * tests count touching faces as inside.
 */
#pragma once
// An axis-aligned box in world space.

#include "engine/core/vector3.h"

namespace ks {

struct Bounds {
    Vector3 center;
    /// Half the size along each axis (m).
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes overlap when their centres are no further apart on each axis than the summed
    // half-sizes: half-sizes 1 and 2 meet at up to 3.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = center - o.center, e = extents + o.extents;
        return Mathf::Abs(d.x) <= e.x && Mathf::Abs(d.y) <= e.y && Mathf::Abs(d.z) <= e.z;
    }
};

}  // namespace ks
