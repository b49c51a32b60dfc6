#pragma once
// Many copies of one mesh in one material (trees, cones, posts, lamps): the renderer culls each
// copy against the view and draws the visible ones in a single instanced call. Far copies can be
// swapped for a cheaper mesh, such as a card that turns to face the camera.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ks {

class MeshInstances final : public Component {
public:
    MeshInstances() = default;
    MeshInstances(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    std::string_view typeName() const override { return "MeshInstances"; }

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    /// Drawn instead of `mesh` beyond `farDistance` (m; the graphics quality scales it). A card:
    /// a quad in the x-y plane, its front towards -z, its foot at y = 0; the renderer turns it about
    /// y to face the camera. Null: `mesh` at every distance.
    std::shared_ptr<Mesh> farMesh;
    std::shared_ptr<Material> farMaterial;
    float farDistance = 150.0f;
    /// The far mesh keeps only the copy's size, upright and facing the camera.
    bool farFacesCamera = true;
    /// Without a far mesh: nothing beyond farDistance (another set's card stands in for it).
    bool farHidesCopy = false;

    /// Copies further away than this are not drawn (m; 0: only the view and the fog limit them).
    float drawDistance = 0.0f;
    bool castShadows = true;
    bool receiveShadows = true;

    /// A copy placed by a matrix in the object's space.
    void Add(const Matrix4x4& placement);
    void Add(Vector3 position, Quaternion rotation, Vector3 scale);
    void Clear() { placements_.clear(); }
    const std::vector<Matrix4x4>& placements() const { return placements_; }

private:
    std::vector<Matrix4x4> placements_;
};

}  // namespace ks
