#include "engine/render/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh.h"
#include "engine/render/render_frame.h"
#include "engine/render/terrain_renderer.h"

namespace ks {

using namespace render_detail;

namespace {

/// The largest power of two not above q: a step that stays put while q wavers a little (an item
/// creeping nearer), so the grid a still item is snapped to does not move under it.
float PowerOfTwoAtMost(float q) {
    int exponent = 0;
    std::frexp(q, &exponent);
    return std::ldexp(1.0f, exponent - 1);
}

int64_t Snap(float v, float step) {
    return static_cast<int64_t>(std::llround(static_cast<double>(v) / static_cast<double>(step)));
}

/// A placement to `step` metres at the mesh's farthest point: the turn and scale columns count to
/// step / reach, where reach bounds how far a column's change moves any vertex.
void AddPlacement(Fingerprint& f, const Matrix4x4& m, const Bounds& local, float step) {
    const Vector3 c = local.center, e = local.extents;
    const float reach =
        std::max(Mathf::Abs(c.x) + e.x + Mathf::Abs(c.y) + e.y + Mathf::Abs(c.z) + e.z, kFinestPlacementStep);
    const float turnStep = step / reach;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) f.Add(Snap(m(row, col), turnStep));
    for (int row = 0; row < 3; ++row) f.Add(Snap(m(row, 3), step));
}

bool ViewDraws(const SignatureView& v, const DrawItem& item, float drawDistance) {
    if (!(v.cullingMask & (1u << (item.layer & 31)))) return false;
    // The ground culls its own tiles: whatever of it a camera may look at counts.
    if (item.terrain) return true;
    return v.frustum.Intersects(item.bounds) && DistanceToBox(item.bounds, v.eye) <= drawDistance;
}

/// As the shadow pass chooses its casters, less the light's frustum (a caster it leaves out counts
/// all the same: the fingerprint may only ever see too much).
bool CastsIntoShadowMap(const FrameLighting& L, const DrawItem& item, const SignatureReach& reach) {
    if (!L.sunShadows || L.shadowDistance <= 0.0f) return false;
    if (!item.castShadows || item.terrain || item.material->isTransparent()) return false;
    return DistanceToBox(item.bounds, reach.shadowEye) <= L.shadowDistance;
}

}  // namespace

SignatureView SignatureView::Of(const Camera& camera) {
    SignatureView v;
    v.worldToCamera = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.frustum = Frustum::FromMatrix(v.projection * v.worldToCamera);
    v.eye = camera.transform().position();
    v.pixelRect = camera.pixelRect();
    v.clearFlags = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.cullingMask = camera.cullingMask;
    v.pixelAngle = Mathf::Deg2Rad * camera.fieldOfView / static_cast<float>(camera.pixelHeight());
    return v;
}

float PlacementStep(const FrameLighting& L, const std::vector<SignatureView>& views, const DrawItem& item,
                    const SignatureReach& reach) {
    float step = std::numeric_limits<float>::infinity();
    for (const SignatureView& v : views)
        if (ViewDraws(v, item, reach.drawDistance))
            step = std::min(step, 0.5f * DistanceToBox(item.bounds, v.eye) * v.pixelAngle);
    // A shadow's edge moves with its caster's, seen or not; an eighth of a texel keeps it in place.
    if (CastsIntoShadowMap(L, item, reach)) step = std::min(step, 0.125f * reach.shadowTexel);
    if (step == std::numeric_limits<float>::infinity()) return -1.0f;
    return PowerOfTwoAtMost(std::max(step, kFinestPlacementStep));
}

uint64_t SceneSignature(const FrameLighting& L, const std::vector<SignatureView>& views,
                        const std::vector<DrawItem>& items, const SignatureReach& reach) {
    Fingerprint f;
    for (const Vector3& v : {L.sunDirection, L.sunColor, L.skyTop, L.skyHorizon, L.skyGround, L.ambientSky,
                             L.ambientGround, L.fogColor})
        f.Add(v);
    for (float v :
         {L.shadowSoftness, L.fogDensity, L.exposure, L.night, L.sunSize, L.shadowStrength, L.shadowDistance})
        f.Add(v);
    f.Add(L.sunShadows);
    f.Add(L.fogFromSky);
    f.Add(L.pointCount);
    // A lamp that trembles by float noise lights the same.
    for (int i = 0; i < L.pointCount * 4; ++i) f.Add(Snap(L.pointPosRange[i], kFinestPlacementStep));
    f.Add(L.pointColor);
    if (L.sky) f.Add(L.sky->version());

    for (const SignatureView& v : views) {
        // The eye to a millimetre, its turn to what moves the picture by half a pixel.
        const float turnStep = PowerOfTwoAtMost(std::max(0.5f * v.pixelAngle, 1e-6f));
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) f.Add(Snap(v.worldToCamera(row, col), turnStep));
        for (int row = 0; row < 3; ++row) f.Add(Snap(v.worldToCamera(row, 3), kFinestPlacementStep));
        f.Add(v.projection);
        f.Add(v.pixelRect);
        f.Add(v.clearFlags);
        f.Add(v.background);
        f.Add(v.cullingMask);
    }

    for (const DrawItem& item : items) {
        const float step = PlacementStep(L, views, item, reach);
        if (step < 0.0f) continue;
        AddPlacement(f, item.model, item.mesh->bounds(), step);
        f.Add(item.material);
        f.Add(item.material->version());
        f.Add(item.material->mainTextureScale);
        for (const char* tex : {"_MainTex", "_EmissionMap"})
            if (const auto& t = item.material->GetTexture(tex)) f.Add(t->version());
        f.Add(item.gpu);
        f.Add(item.mesh->version());
        f.Add(item.layer);
        f.Add(item.castShadows);
        f.Add(item.receiveShadows);
        if (item.terrain)
            for (int level : item.terrain->levels()) f.Add(level);
    }
    return f.h;
}

}  // namespace ks
