/*
 * Settles which material a renderer uses: the one it was given, the common default if that is
 * null, or a private copy made on demand.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace ks {

const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>("Lit");
        d->name = "Default";
        return d;
    }();
    return m;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    if (!shared_) shared_ = DefaultMaterial();
    return shared_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // Makes the next material() call copy the new material instead of handing out the shared one
    // for editing.
    ownCopy_ = false;
}

Material& MeshRenderer::material() {
    // Copying through sharedMaterial() fills in a null material first.
    if (!ownCopy_) {
        auto copy = std::make_shared<Material>(*sharedMaterial());
        copy->name = copy->name + " (Instance)";
        shared_ = std::move(copy);
        ownCopy_ = true;
    }
    return *shared_;
}

Bounds MeshRenderer::worldBounds() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    if (!mesh_) return Bounds(m.MultiplyPoint3x4({}), {});
    return mesh_->bounds().TransformedBy(m);
}

}  // namespace ks
