#pragma once
// The six planes of a view volume, for culling boxes that cannot be seen.

#include <array>

#include "engine/core/bounds.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector4.h"

namespace ks {

class Frustum {
public:
    /// From a projection x view matrix with GL clip space (-w <= x, y, z <= w).
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    /// False only when the box lies wholly outside one plane (conservative: may keep a few unseen).
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vector4, 6> planes_{};  // (normal, d): inside when dot(n, p) + d >= 0
};

}  // namespace ks
