#pragma once
// A triangle-mesh collider. Static and kinematic meshes collide with their triangles (both sides; rays
// only hit front faces: triangles wound clockwise seen from the front, the game's convention). On a
// moving body the mesh is replaced by its convex hull.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace ks {

class MeshCollider final : public Collider {
public:
    std::string_view typeName() const override { return "MeshCollider"; }

    /// Vertices in the object's local space (m) and three indices per triangle. Malformed data (an
    /// index count not divisible by three, an index out of range) is logged and the bad triangles dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// Use the convex hull even where triangles would do.
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

private:
    physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const override;
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
    bool convex_ = false;
};

}  // namespace ks
