#pragma once
// Draws a mesh with a material at its object's transform. One component holds both (no separate
// mesh filter): the mesh and the shared material are std::shared_ptr, so many renderers can use one.

#include <memory>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ks {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {}
    std::string_view typeName() const override { return "MeshRenderer"; }

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    /// The material every user of it shares; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const;
    /// Also drops this renderer's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the shared material, made on first access; changes stay here.
    Material& material();
    /// True once material() made a copy.
    bool hasOwnMaterial() const { return ownCopy_; }

    bool castShadows = true;
    bool receiveShadows = true;

    /// The mesh's box in world space (empty at the object's position without a mesh).
    Bounds worldBounds() const;

private:
    std::shared_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Material> shared_;
    bool ownCopy_ = false;
};

/// The white "Lit" material renderers use when none was set.
const std::shared_ptr<Material>& DefaultMaterial();

}  // namespace ks
