#include "engine/render/frustum.h"

namespace ks {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each plane is row 3 plus or minus row 0, 1 or 2 of the matrix.
    Frustum f;
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        // The box corner furthest along the plane normal.
        const Vector3 c = b.center, e = b.extents;
        const float r = Mathf::Abs(p.x) * e.x + Mathf::Abs(p.y) * e.y + Mathf::Abs(p.z) * e.z;
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + r < 0.0f) return false;
    }
    return true;
}

}  // namespace ks
