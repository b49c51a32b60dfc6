// The renderer's gathering of one frame: what is to be drawn, and a fingerprint of it all
// (frame_signature.h).

#include <epoxy/gl.h>
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_batch.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/window.h"

namespace ks {

using namespace render_detail;

namespace {

/// A far copy turned about y to face the eye, keeping its position and size.
Matrix4x4 FacingCard(const Matrix4x4& placement, Vector3 eye) {
    const Vector3 p{placement(0, 3), placement(1, 3), placement(2, 3)};
    // The scale is read back as the lengths of the first two columns. Depth reuses the x length,
    // so the card's own z scale is dropped.
    const float sx = Vector3{placement(0, 0), placement(1, 0), placement(2, 0)}.magnitude();
    const float sy = Vector3{placement(0, 1), placement(1, 1), placement(2, 1)}.magnitude();
    // The height difference is left out, so the card turns about the vertical only and stays
    // upright when seen from above.
    Vector3 toEye{eye.x - p.x, 0.0f, eye.z - p.z};
    // With the eye straight above or below the copy there is no horizontal direction to normalise,
    // so a fixed one stands in.
    if (toEye.sqrMagnitude() < 1e-6f) toEye = Vector3::back();
    // The card's front looks down -z: turn -z towards the eye.
    return Matrix4x4::TRS(p, Quaternion::LookRotation(-toEye.normalized()), {sx, sy, sx});
}

}  // namespace

// Fills items_ from three kinds of component, measuring distances from this one camera's position.
// Cards and ground levels are therefore chosen for that eye, while DrawCamera culls the same items
// again for its own view.
void Renderer::Gather(World& world, const Camera& eyeCamera, float drawDistance) {
    // The draw queues hold pointers into items_, so the list must not grow or be cleared between
    // here and the end of the passes.
    items_.clear();
    const Vector3 eye = eyeCamera.transform().position();
    ForEachEnabled<MeshRenderer>(world, [&](MeshRenderer& r) {
        if (!r.mesh()) return;
        DrawItem item;
        item.material = r.sharedMaterial().get();
        item.look = item.material->LookKey();
        item.gpu = meshes_.Get(r.mesh());
        if (!item.gpu) return;
        item.mesh = r.mesh().get();
        item.model = r.transform().localToWorldMatrix();
        item.bounds = r.mesh()->bounds().TransformedBy(item.model);
        item.layer = r.gameObject().layer();
        item.triangles = r.mesh()->triangleCount();
        item.castShadows = r.castShadows;
        item.receiveShadows = r.receiveShadows;
        // Batching reads the Mesh itself rather than its GPU copy, so a mesh whose CPU data was
        // released has to be drawn from its own buffers.
        item.batchable =
            batchSmall_ && !r.mesh()->cpuReleased() && r.mesh()->vertexCount() <= kDynamicBatchVertexLimit;
        items_.push_back(item);
    });
    ForEachEnabled<MeshInstances>(world, [&](MeshInstances& m) {
        if (!m.mesh || !m.material || m.placements().empty()) return;
        const GpuMesh* nearGpu = meshes_.Get(m.mesh);
        const bool hasFar = m.farMesh && m.farMaterial;
        const GpuMesh* farGpu = hasFar ? meshes_.Get(m.farMesh) : nullptr;
        const Matrix4x4 object = m.transform().localToWorldMatrix();
        // The quality level moves the switch to cards: a farDistance of 40 with a scale of 0.5
        // puts it at 20, so a copy 25 away uses the far mesh.
        const float farAt = m.farDistance * quality_.cardDistanceScale;
        // A component's own draw distance can only shorten the frame's; zero or less means it sets
        // none.
        const float limit = m.drawDistance > 0.0f ? std::min(m.drawDistance, drawDistance) : drawDistance;
        // One item is reused for all copies. Whatever depends on near or far is written again in
        // the loop before each push, so nothing carries over from the copy before.
        DrawItem item;
        item.layer = m.gameObject().layer();
        item.receiveShadows = m.receiveShadows;
        for (const Matrix4x4& placement : m.placements()) {
            const Matrix4x4 world = object * placement;
            const Vector3 p{world(0, 3), world(1, 3), world(2, 3)};
            // Measured to the copy's origin, not its bounds, so a large mesh disappears by where
            // its pivot stands.
            const float d = Vector3::Distance(p, eye);
            if (d > limit) continue;
            // Without a usable far mesh this stays false, and a distant copy goes on using the
            // near one.
            const bool far = farGpu && d > farAt;
            // Drops a copy with no mesh to draw, and one past the switch distance when the
            // component has no card and asks to be hidden there.
            if ((!far && !nearGpu) || (!hasFar && m.farHidesCopy && d > farAt)) continue;
            const Mesh& mesh = far ? *m.farMesh : *m.mesh;
            item.material = far ? m.farMaterial.get() : m.material.get();
            item.look = item.material->LookKey();
            item.gpu = far ? farGpu : nearGpu;
            item.mesh = &mesh;
            item.model = far && m.farFacesCamera ? FacingCard(world, eye) : world;
            item.bounds = mesh.bounds().TransformedBy(item.model);
            item.triangles = mesh.triangleCount();
            item.castShadows = m.castShadows && !far;
            items_.push_back(item);
        }
    });
    ForEachEnabled<TerrainRenderer>(world, [&](TerrainRenderer& t) {
        const TerrainTileSet& set = t.tiles();
        if (!set.mesh || !t.material() || set.tiles.empty()) return;
        DrawItem item;
        item.gpu = meshes_.Get(set.mesh);
        if (!item.gpu) return;
        item.material = t.material().get();
        item.look = item.material->LookKey();
        item.mesh = set.mesh.get();
        item.terrain = &t;
        item.model = t.transform().localToWorldMatrix();
        item.bounds = set.mesh->bounds().TransformedBy(item.model);
        item.layer = t.gameObject().layer();
        item.castShadows = false;
        item.receiveShadows = t.receiveShadows;
        // Levels are picked in the ground's local space, hence the eye goes through the inverse
        // matrix. DrawTerrain reads the result later, so this must run before the passes.
        t.SelectLevels(item.model.inverse().MultiplyPoint3x4(eye), quality_.lodDistanceScale);
        items_.push_back(item);
    });
}

// Reads items_, cameras_ and drawDistance_, so it belongs after Gather, and it needs at least one
// camera because it takes the front one.
uint64_t Renderer::Signature(const FrameLighting& L) {
    views_.clear();
    for (const Camera* c : cameras_) views_.push_back(SignatureView::Of(*c));
    SignatureReach reach;
    reach.drawDistance = drawDistance_;
    reach.shadowEye = cameras_.front()->transform().position();
    // World units covered by one shadow map texel: a distance of 80 over 2048 texels gives about
    // 0.039. The max keeps a map of size zero from dividing by zero.
    reach.shadowTexel = L.shadowDistance / static_cast<float>(std::max(1, shadowMap_->size()));
    Fingerprint f;
    f.Add(SceneSignature(L, views_, items_, reach));
    // Scale and target size are not part of the world, yet a resize needs a new picture even when
    // nothing in the scene moved.
    f.Add(renderScale_);
    f.Add(sceneTarget_.width());
    f.Add(sceneTarget_.height());
    return f.h;
}

}  // namespace ks
