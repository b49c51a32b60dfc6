#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_batch.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/window.h"

namespace ks {

namespace {

Renderer* g_active = nullptr;

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

/// sRGB as given -> linear light.
Vector3 Linear(Color c, float scale = 1.0f) {
    return Vector3{Mathf::Pow(c.r, 2.2f), Mathf::Pow(c.g, 2.2f), Mathf::Pow(c.b, 2.2f)} * scale;
}
Color LinearColor(Color c) {
    const Vector3 v = Linear(c);
    return {v.x, v.y, v.z, c.a};
}

bool IsSoftwareRenderer(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("SwiftShader") != n.npos;
}

constexpr int kMaxPointLights = 4;
constexpr int kShadowUnit = 2;
constexpr GLuint kModelAttribute = 4;  // four columns: 4 .. 7
/// Fog this thick hides what lies behind it (exp(-(k d)^2) = 0.005): nothing further is drawn.
constexpr float kFogOpaqueDepth = 2.3f;

/// FNV-1a over raw bytes: a cheap fingerprint of what a frame shows.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    /// A placement to a millimetre (and a thousandth of a turn's sine): a standing bike's wheels
    /// creep by less than that every frame, which no one can see.
    void AddPlacement(const Matrix4x4& m) {
        for (float v : m.m) Add(static_cast<int64_t>(std::llround(v * 1024.0f)));
    }
};

}  // namespace

/// Everything about light, sky and fog shared by one frame's draws.
struct FrameLighting {
    Vector3 sunDirection{0.3f, -0.8f, 0.5f};
    Vector3 sunColor;
    bool sunShadows = false;
    float shadowSoftness = 1.5f;
    Vector3 skyTop, skyHorizon, skyGround;
    Vector3 ambientSky, ambientGround;
    Vector3 fogColor;
    float fogDensity = 0.0f;
    bool fogFromSky = true;
    float exposure = 1.0f;
    float night = 0.0f;
    float sunSize = 0.03f;
    float shadowStrength = 0.85f;
    float shadowDistance = 0.0f;
    int pointCount = 0;
    float pointPosRange[kMaxPointLights * 4] = {};
    float pointColor[kMaxPointLights * 3] = {};
    const Material* sky = nullptr;
};

/// One mesh, one copy or the tiled ground, ready to draw this frame.
struct DrawItem {
    const Material* material = nullptr;
    const GpuMesh* gpu = nullptr;
    const Mesh* mesh = nullptr;
    /// Set for the tiled ground, which culls and picks levels per tile.
    const TerrainRenderer* terrain = nullptr;
    Matrix4x4 model;
    Bounds bounds;
    int layer = 0;
    int triangles = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Which of the frame's point lights reach it (bit i: light i).
    unsigned lights = 0;
    /// Small enough to be put together with others of its material (dynamic_batch.h).
    bool batchable = false;
};

Color CapturedFrame::At(int x, int y) const {
    if (width <= 0 || height <= 0) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

Renderer::Renderer(std::shared_ptr<Window> window) : window_(std::move(window)) {
    software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (software_) Log::Info("render: software rasteriser");
    quality_ = DefaultQualityLevel(software_ ? GraphicsQuality::Low : GraphicsQuality::High);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVertices_);
    glGenBuffers(1, &overlayIndices_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_);
    const GLsizei stride = sizeof(OverlayVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    SetQuality(quality_);
    batch_ = std::make_unique<DynamicBatch>();
    g_active = this;
}

Renderer::~Renderer() {
    if (g_active == this) g_active = nullptr;
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVertices_);
    glDeleteBuffers(1, &overlayIndices_);
    glDeleteBuffers(1, &instanceBuffer_);
}

Renderer* Renderer::active() {
    return g_active;
}

void Renderer::SetQuality(const QualityLevel& level) {
    quality_ = level;
    // Nearly free on a GPU, anisotropic filtering multiplies every texture sample's cost on a
    // rasteriser that runs on the CPU: a frame of grazing grass takes seconds.
    textures_.SetMaxAnisotropy(software_ ? 1.0f : level.anisotropy);
    textures_.SetTrilinear(level.trilinear);
    shaders_.SetShadowTaps(level.shadowTaps);
    if (!shadowMap_ || shadowMap_->size() != level.shadowMapSize)
        shadowMap_ = std::make_unique<ShadowMap>(level.shadowMapSize);
    SetRenderScale(level.renderScale);
    sceneValid_ = false;
}

void Renderer::SetRenderScale(float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    if (scale != renderScale_) sceneValid_ = false;
    renderScale_ = scale;
}

void Renderer::BindTarget(const RenderTarget& t) {
    t.valid() ? t.Bind() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::BeginFrame() {
    if (frameStarted_) return;
    frameStarted_ = true;
    window_->RefreshSize();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale_)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale_)));
    if (sceneTarget_.width() != sw || sceneTarget_.height() != sh) sceneValid_ = false;
    target_.Resize(w, h);
    sceneTarget_.Resize(sw, sh);
    BindTarget(target_);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.1f, 0.1f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {
/// Calls f for every enabled component of type T on active objects, without building a list.
template <class T, class F>
void ForEachEnabled(World& world, F&& f) {
    world.ForEachObject([&](GameObject& o) {
        if (o.destroyPending() || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) f(*t);
    });
}

/// A far copy turned about y to face the eye, keeping its position and size.
Matrix4x4 FacingCard(const Matrix4x4& placement, Vector3 eye) {
    const Vector3 p{placement(0, 3), placement(1, 3), placement(2, 3)};
    const float sx = Vector3{placement(0, 0), placement(1, 0), placement(2, 0)}.magnitude();
    const float sy = Vector3{placement(0, 1), placement(1, 1), placement(2, 1)}.magnitude();
    Vector3 toEye{eye.x - p.x, 0.0f, eye.z - p.z};
    if (toEye.sqrMagnitude() < 1e-6f) toEye = Vector3::back();
    // The card's front looks down -z: turn -z towards the eye.
    return Matrix4x4::TRS(p, Quaternion::LookRotation(-toEye.normalized()), {sx, sy, sx});
}
}  // namespace

void Renderer::Gather(World& world, const Camera& eyeCamera, float drawDistance) {
    items_.clear();
    const Vector3 eye = eyeCamera.transform().position();
    ForEachEnabled<MeshRenderer>(world, [&](MeshRenderer& r) {
        if (!r.mesh()) return;
        DrawItem item;
        item.material = r.sharedMaterial().get();
        item.gpu = meshes_.Get(r.mesh());
        if (!item.gpu) return;
        item.mesh = r.mesh().get();
        item.model = r.transform().localToWorldMatrix();
        item.bounds = r.mesh()->bounds().TransformedBy(item.model);
        item.layer = r.gameObject().layer();
        item.triangles = r.mesh()->triangleCount();
        item.castShadows = r.castShadows;
        item.receiveShadows = r.receiveShadows;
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
        const float farAt = m.farDistance * quality_.cardDistanceScale;
        const float limit = m.drawDistance > 0.0f ? std::min(m.drawDistance, drawDistance) : drawDistance;
        DrawItem item;
        item.layer = m.gameObject().layer();
        item.receiveShadows = m.receiveShadows;
        for (const Matrix4x4& placement : m.placements()) {
            const Matrix4x4 world = object * placement;
            const Vector3 p{world(0, 3), world(1, 3), world(2, 3)};
            const float d = Vector3::Distance(p, eye);
            if (d > limit) continue;
            const bool far = farGpu && d > farAt;
            if ((!far && !nearGpu) || (!hasFar && m.farHidesCopy && d > farAt)) continue;
            const Mesh& mesh = far ? *m.farMesh : *m.mesh;
            item.material = far ? m.farMaterial.get() : m.material.get();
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
        item.mesh = set.mesh.get();
        item.terrain = &t;
        item.model = t.transform().localToWorldMatrix();
        item.bounds = set.mesh->bounds().TransformedBy(item.model);
        item.layer = t.gameObject().layer();
        item.castShadows = false;
        item.receiveShadows = t.receiveShadows;
        t.SelectLevels(item.model.inverse().MultiplyPoint3x4(eye), quality_.lodDistanceScale);
        items_.push_back(item);
    });
}

namespace {
ShaderVariant VariantFor(const Material& m) {
    if (m.shaderName() == "Unlit") return ShaderVariant::Unlit;
    if (m.isTransparent()) return ShaderVariant::Transparent;
    if (m.shaderName() == "Cutout") return ShaderVariant::Cutout;
    return ShaderVariant::Lit;
}
}  // namespace

uint64_t Renderer::Signature(const FrameLighting& L) const {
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
    f.Add(L.pointPosRange);
    f.Add(L.pointColor);
    f.Add(renderScale_);
    f.Add(sceneTarget_.width());
    f.Add(sceneTarget_.height());
    for (const Camera* c : cameras_) {
        f.AddPlacement(c->worldToCameraMatrix());
        f.Add(c->projectionMatrix());
        f.Add(c->pixelRect());
        f.Add(c->clearFlags);
        f.Add(c->backgroundColor);
        f.Add(c->cullingMask);
    }
    for (const DrawItem& item : items_) {
        f.AddPlacement(item.model);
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
    if (L.sky) f.Add(L.sky->version());
    return f.h;
}

void Renderer::OnRender(World& world) {
    const Clock::time_point start = Clock::now();
    stats_ = {};
    stats_.renderScale = renderScale_;
    BeginFrame();
    ++frames_;
    if (frames_ % 120 == 0) {
        meshes_.Sweep();
        textures_.Sweep();
    }

    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    ForEachEnabled<Camera>(world, [&](Camera& c) { cameras.push_back(&c); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    stats_.cameras = static_cast<int>(cameras.size());
    if (cameras.empty()) {
        sceneValid_ = false;
        stats_.submitMilliseconds = MillisecondsSince(start);
        return;
    }

    const RenderSettings& rs = RenderSettings::Of(world);
    FrameLighting L;
    const Light* sun = nullptr;
    std::vector<const Light*>& points = pointLights_;
    points.clear();
    ForEachEnabled<Light>(world, [&](const Light& l) {
        if (l.intensity <= 0.0f) return;
        if (l.type == LightType::Directional) {
            if (!sun || l.intensity > sun->intensity) sun = &l;
        } else {
            points.push_back(&l);
        }
    });
    if (sun) {
        L.sunDirection = sun->transform().forward().normalized();
        L.sunColor = Linear(sun->color, sun->intensity);
        L.sunShadows = sun->shadows;
        L.shadowSoftness = sun->shadowSoftness;
    }
    const Vector3 eye = cameras.front()->transform().position();
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return Vector3::Distance(a->transform().position(), eye) <
               Vector3::Distance(b->transform().position(), eye);
    });
    for (const Light* p : points) {
        if (L.pointCount == kMaxPointLights) break;
        const Vector3 pos = p->transform().position();
        const Vector3 col = Linear(p->color, p->intensity);
        float* pr = &L.pointPosRange[L.pointCount * 4];
        pr[0] = pos.x, pr[1] = pos.y, pr[2] = pos.z, pr[3] = std::max(p->range, 0.01f);
        float* pc = &L.pointColor[L.pointCount * 3];
        pc[0] = col.x, pc[1] = col.y, pc[2] = col.z;
        ++L.pointCount;
    }
    const Material* sky = rs.skybox.get();
    const float blend = sky ? Mathf::Clamp01(sky->GetFloat("_Blend")) : 0.0f;
    auto skyColor = [&](const char* day, const char* night, Color fallback) {
        if (!sky) return Linear(fallback);
        return Linear(Color::Lerp(sky->GetColor(day, fallback), sky->GetColor(night, fallback), blend));
    };
    L.skyTop = skyColor("_DayTopColor", "_NightTopColor", Color(0.25f, 0.47f, 0.8f));
    L.skyHorizon = skyColor("_DayHorizonColor", "_NightHorizonColor", Color(0.86f, 0.86f, 0.82f));
    L.skyGround = skyColor("_GroundColor", "_GroundColor", Color(0.4f, 0.4f, 0.4f)) * (1.0f - 0.8f * blend);
    L.night = blend;
    L.sunSize = sky ? sky->GetFloat("_SunSize", 0.03f) : 0.03f;
    L.sky = sky;
    L.ambientSky = Linear(rs.ambientSkyColor, rs.ambientIntensity);
    L.ambientGround = Linear(rs.ambientGroundColor, rs.ambientIntensity);
    L.fogDensity = rs.fog ? rs.fogDensity : 0.0f;
    L.fogFromSky = rs.fogFromSky;
    L.fogColor = Linear(rs.fogColor);
    L.exposure = rs.exposure;
    L.shadowStrength = rs.shadowStrength;
    L.shadowDistance = std::min(rs.shadowDistance, quality_.shadowDistance);

    // Nothing is drawn where the fog has already hidden it.
    drawDistance_ = cameras.front()->farClipPlane;
    if (L.fogDensity > 0.0f) drawDistance_ = std::min(drawDistance_, kFogOpaqueDepth / L.fogDensity);
    Gather(world, *cameras.front(), drawDistance_);

    // Point lights only for what they reach.
    for (DrawItem& item : items_) {
        item.lights = 0;
        for (int i = 0; i < L.pointCount; ++i) {
            const float* pr = &L.pointPosRange[i * 4];
            if (DistanceToBox(item.bounds, {pr[0], pr[1], pr[2]}) < pr[3]) item.lights |= 1u << i;
        }
    }

    const uint64_t signature = Signature(L);
    if (reuseUnchanged_ && sceneValid_ && signature == lastSignature_ && sceneTarget_.valid()) {
        stats_.sceneReused = true;
    } else {
        lastSignature_ = signature;
        BindTarget(sceneTarget_);
        glViewport(0, 0, sceneTarget_.width(), sceneTarget_.height());
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);                           // the game's front faces are clockwise
        glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);  // meshes without colours are white

        shadowsDrawn_ = false;
        if (L.sunShadows && shadowMap_->valid() && L.shadowDistance > 0.0f) DrawShadows(L, *cameras.front());
        BindTarget(sceneTarget_);
        for (const Camera* c : cameras) DrawCamera(*c, L);
        glDisable(GL_SCISSOR_TEST);
        sceneValid_ = sceneTarget_.valid();
    }
    if (sceneTarget_.valid() && target_.valid()) {
        sceneTarget_.BlitTo(target_, renderScale_ < 1.0f);
        target_.Bind();
    }
    stats_.submitMilliseconds = MillisecondsSince(start);
}

void Renderer::DrawRun(GlProgram& p, const DrawItem* const* items, int count, bool shadowPass) {
    const DrawItem& first = *items[0];
    glBindVertexArray(first.gpu->vao);
    if (count == 1) {
        // One copy: its placement as constant attributes, nothing uploaded.
        for (GLuint c = 0; c < 4; ++c) {
            glDisableVertexAttribArray(kModelAttribute + c);
            glVertexAttrib4fv(kModelAttribute + c, first.model.data() + 4 * c);
        }
        glDrawElements(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        instanceData_.clear();
        for (int i = 0; i < count; ++i) instanceData_.push_back(items[i]->model);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Matrix4x4));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no wait
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(kModelAttribute + c);
            glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                  reinterpret_cast<void*>(static_cast<std::size_t>(c) * 4 * sizeof(float)));
            glVertexAttribDivisor(kModelAttribute + c, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
    (void)p;
    ++stats_.drawCalls;
    int triangles = 0;
    for (int i = 0; i < count; ++i) triangles += items[i]->triangles;
    (shadowPass ? stats_.shadowTriangles : stats_.triangles) += triangles;
}

void Renderer::DrawShadows(const FrameLighting& L, const Camera& focusCamera) {
    GlProgram& shadow = shaders_.Get(ShaderVariant::ShadowCaster);
    if (!shadow.valid()) {
        valid_ = false;
        return;
    }
    const Transform& t = focusCamera.transform();
    const float radius = L.shadowDistance * 0.5f;
    shadowMap_->Fit(t.position() + t.forward() * radius * 0.8f, L.sunDirection, radius);
    const Frustum lightFrustum = Frustum::FromMatrix(shadowMap_->lightViewProjection());
    const Vector3 eye = t.position();
    std::vector<const DrawItem*>& casters = casterQueue_;
    casters.clear();
    for (const DrawItem& item : items_) {
        if (!item.castShadows || item.terrain || item.material->isTransparent()) continue;
        if (DistanceToBox(item.bounds, eye) > L.shadowDistance) continue;
        if (!lightFrustum.Intersects(item.bounds)) continue;
        casters.push_back(&item);
    }
    // Small casters go down together in one call, copies of one mesh in one instanced call.
    std::sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
        return a->batchable != b->batchable ? a->batchable : a->gpu < b->gpu;
    });
    shadowMap_->BeginCasters();
    glDisable(GL_CULL_FACE);  // open meshes (roads, terrain) cast from either side
    shadow.Use();
    shadow.Set("uLightViewProj", shadowMap_->lightViewProjection());
    std::size_t i = 0;
    if (!casters.empty() && casters[0]->batchable) {
        batch_->Begin();
        for (; i < casters.size() && casters[i]->batchable; ++i)
            batch_->Add(*casters[i]->mesh, casters[i]->model);
        stats_.shadowTriangles += batch_->Draw();
        ++stats_.drawCalls;
    }
    while (i < casters.size()) {
        std::size_t j = i + 1;
        while (j < casters.size() && casters[j]->gpu == casters[i]->gpu) ++j;
        DrawRun(shadow, &casters[i], static_cast<int>(j - i), true);
        i = j;
    }
    shadowMap_->EndCasters();
    glEnable(GL_CULL_FACE);
    shadowsDrawn_ = true;
}

void Renderer::SetWorldUniforms(GlProgram& p, const FrameLighting& L, const Camera& camera,
                                const Matrix4x4& vp) {
    p.Use();
    p.Set("uViewProj", vp);
    p.Set("uSkyTop", L.skyTop);
    p.Set("uSkyHorizon", L.skyHorizon);
    p.Set("uSkyGround", L.skyGround);
    p.Set("uSunDir", L.sunDirection);
    p.Set("uSunColor", L.sunColor);
    p.Set("uCameraPos", camera.transform().position());
    p.Set("uFogDensity", L.fogDensity);
    p.Set("uFogColor", L.fogColor);
    p.Set("uFogFromSky", L.fogFromSky ? 1.0f : 0.0f);
    p.Set("uExposure", L.exposure);
    p.Set("uAmbientSky", L.ambientSky);
    p.Set("uAmbientGround", L.ambientGround);
    p.Set("uMainTex", 0);
    p.Set("uEmissionMap", 1);
    p.Set("uShadowMap", kShadowUnit);
    p.Set("uShadowMatrix", shadowMap_->textureMatrix());
    p.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_->size()));
    p.Set("uShadowSoftness", L.shadowSoftness);
    p.Set("uShadowStrength", shadowsDrawn_ ? L.shadowStrength : 0.0f);
    p.Set("uShadowNormalBias", shadowMap_->texelWorldSize() * 1.5f);
    lightsSet_ = ~0u;
}

void Renderer::SetLights(GlProgram& p, const FrameLighting& L, unsigned mask) {
    if (mask == lightsSet_) return;
    lightsSet_ = mask;
    float posRange[kMaxPointLights * 4];
    float color[kMaxPointLights * 3];
    int n = 0;
    for (int i = 0; i < L.pointCount; ++i) {
        if (!(mask & (1u << i))) continue;
        std::memcpy(&posRange[n * 4], &L.pointPosRange[i * 4], 4 * sizeof(float));
        std::memcpy(&color[n * 3], &L.pointColor[i * 3], 3 * sizeof(float));
        ++n;
    }
    glUniform1i(p.Location("uPointCount"), n);
    if (n > 0) {
        glUniform4fv(p.Location("uPointPosRange"), n, posRange);
        glUniform3fv(p.Location("uPointColor"), n, color);
    }
}

void Renderer::SetMaterial(GlProgram& p, ShaderVariant variant, const DrawItem& item) {
    const Material& m = *item.material;
    p.Set("uColor", LinearColor(m.color()));
    p.Set("uTexScale", m.mainTextureScale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture()));
    if (variant == ShaderVariant::Lit || variant == ShaderVariant::Cutout) {
        const Vector3 emission = Linear(m.GetColor("_EmissionColor", Color::black()));
        p.Set("uEmission", emission);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.GetTexture("_EmissionMap")));
        p.Set("uGlossiness", m.GetFloat("_Glossiness", kDefaultGlossiness));
        p.Set("uReceiveShadows", item.receiveShadows ? 1.0f : 0.0f);
    } else if (variant == ShaderVariant::Transparent) {
        p.Set("uLit", m.GetFloat("_Lit", 0.0f));
    }
}

void Renderer::DrawTerrain(GlProgram& p, const DrawItem& item, const Frustum& frustum, Vector3 eye) {
    const TerrainTileSet& set = item.terrain->tiles();
    const std::vector<int>& levels = item.terrain->levels();
    multiCounts_.clear();
    multiOffsets_.clear();
    int triangles = 0;
    for (std::size_t i = 0; i < set.tiles.size(); ++i) {
        const TerrainTile& tile = set.tiles[i];
        const Bounds box = tile.bounds.TransformedBy(item.model);
        if (!frustum.Intersects(box) || DistanceToBox(box, eye) > drawDistance_) continue;
        const TerrainTile::Range& r = tile.levels[std::clamp(levels[i], 0, set.levels - 1)];
        multiCounts_.push_back(static_cast<int>(r.indexCount));
        multiOffsets_.push_back(reinterpret_cast<const void*>(static_cast<std::size_t>(r.firstIndex) * 4));
        triangles += static_cast<int>(r.indexCount / 3);
    }
    if (multiCounts_.empty()) return;
    glBindVertexArray(item.gpu->vao);
    for (GLuint c = 0; c < 4; ++c) {
        glDisableVertexAttribArray(kModelAttribute + c);
        glVertexAttrib4fv(kModelAttribute + c, item.model.data() + 4 * c);
    }
    // The visible tiles in one call: each at its own level, from one vertex and index buffer.
    glMultiDrawElements(GL_TRIANGLES, multiCounts_.data(), GL_UNSIGNED_INT, multiOffsets_.data(),
                        static_cast<GLsizei>(multiCounts_.size()));
    (void)p;
    ++stats_.drawCalls;
    stats_.triangles += triangles;
}

void Renderer::DrawCamera(const Camera& camera, const FrameLighting& L) {
    const Rect r = camera.pixelRect();
    const float s = renderScale_;
    const auto x = static_cast<GLint>(std::lround(r.x * s)), y = static_cast<GLint>(std::lround(r.y * s));
    const auto w =
        static_cast<GLsizei>(std::max(1L, std::lround(static_cast<float>(camera.pixelWidth()) * s)));
    const auto h =
        static_cast<GLsizei>(std::max(1L, std::lround(static_cast<float>(camera.pixelHeight()) * s)));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 vp = camera.projectionMatrix() * view;
    const Frustum frustum = Frustum::FromMatrix(vp);
    const Vector3 eye = camera.transform().position();

    std::vector<const DrawItem*>& opaque = opaqueQueue_;
    std::vector<const DrawItem*>& transparent = transparentQueue_;
    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : items_) {
        if (!(camera.cullingMask & (1u << (item.layer & 31)))) continue;
        if (!item.terrain &&
            (!frustum.Intersects(item.bounds) || DistanceToBox(item.bounds, eye) > drawDistance_)) {
            ++stats_.culledRenderers;
            continue;
        }
        ++stats_.visibleRenderers;
        (item.material->isTransparent() ? transparent : opaque).push_back(&item);
    }
    // Opaque sorted by look (shader, material, lighting), then mesh.
    auto look = [&](const DrawItem* d) {
        return std::make_tuple(VariantFor(*d->material), d->material, d->receiveShadows, d->lights,
                               d->terrain);
    };
    std::sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        const auto la = look(a), lb = look(b);
        if (la != lb) return la < lb;
        return a->batchable != b->batchable ? a->batchable : a->gpu < b->gpu;
    });
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    // Groups nearest first, the ground last: what lies behind a drawn surface fails the depth test
    // before it is shaded, and a software rasteriser pays for every shaded pixel. A group is the
    // copies of one mesh (one instanced call) or small meshes of one look (one batched call).
    runs_.clear();
    for (std::size_t i = 0; i < opaque.size();) {
        const DrawItem& first = *opaque[i];
        std::size_t j = i + 1;
        bool batched = false;
        if (!first.terrain) {
            while (j < opaque.size() && look(opaque[j]) == look(&first) && opaque[j]->gpu == first.gpu) ++j;
            if (j == i + 1 && first.batchable) {
                while (j < opaque.size() && look(opaque[j]) == look(&first) && opaque[j]->batchable) ++j;
                batched = j > i + 1;
            }
        }
        float nearest = first.terrain ? 1e30f : 1e29f;
        if (!first.terrain)
            for (std::size_t k = i; k < j; ++k)
                nearest = std::min(nearest, DistanceToBox(opaque[k]->bounds, eye));
        runs_.push_back({static_cast<int>(i), static_cast<int>(j - i), nearest, batched});
        i = j;
    }
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    GlProgram* current = nullptr;
    for (const Run& run : runs_) {
        const DrawItem& first = *opaque[static_cast<std::size_t>(run.first)];
        const ShaderVariant variant = VariantFor(*first.material);
        GlProgram& p = shaders_.Get(variant);
        if (!p.valid()) {
            valid_ = false;
            continue;
        }
        if (&p != current) {
            SetWorldUniforms(p, L, camera, vp);
            current = &p;
        }
        SetMaterial(p, variant, first);
        SetLights(p, L, first.lights);
        if (first.terrain) {
            DrawTerrain(p, first, frustum, eye);
        } else if (run.batched) {
            batch_->Begin();
            for (int k = run.first; k < run.first + run.count; ++k) {
                const DrawItem& item = *opaque[static_cast<std::size_t>(k)];
                batch_->Add(*item.mesh, item.model);
            }
            stats_.triangles += batch_->Draw();
            ++stats_.drawCalls;
        } else {
            DrawRun(p, &opaque[static_cast<std::size_t>(run.first)], run.count, false);
        }
    }

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        GlProgram& sky = shaders_.Get(ShaderVariant::Sky);
        if (sky.valid()) {
            glDepthMask(GL_FALSE);
            SetWorldUniforms(sky, L, camera, vp);
            sky.Set("uInverseViewProj", vp.inverse());
            sky.Set("uSunSize", L.sunSize);
            sky.Set("uNight", L.night);
            glBindVertexArray(emptyVao_);
            glDisable(GL_CULL_FACE);  // the screen-covering triangle's winding is not the game's
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_CULL_FACE);
            ++stats_.drawCalls;
        } else {
            valid_ = false;
        }
    }

    GlProgram& blended = shaders_.Get(ShaderVariant::Transparent);
    if (!transparent.empty() && blended.valid()) {
        std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
            return (a->bounds.center - eye).sqrMagnitude() > (b->bounds.center - eye).sqrMagnitude();
        });
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);  // decals lying on a surface win the depth test
        SetWorldUniforms(blended, L, camera, vp);
        for (const DrawItem* item : transparent) {
            SetMaterial(blended, ShaderVariant::Transparent, *item);
            DrawRun(blended, &item, 1, false);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::DrawOverlay(const OverlayBatch& batch) {
    if (batch.empty()) return;
    GlProgram& overlay = shaders_.Get(ShaderVariant::Overlay);
    if (!overlay.valid()) {
        valid_ = false;
        return;
    }
    const Clock::time_point start = Clock::now();
    BeginFrame();
    BindTarget(target_);
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay.Use();
    overlay.Set("uScreenSize", Vector2{static_cast<float>(w), static_cast<float>(h)});
    overlay.Set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(OverlayVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    Fingerprint print;
    print.Add(overlayPrint_);
    print.Bytes(batch.vertices().data(), batch.vertices().size() * sizeof(OverlayVertex));
    print.Bytes(batch.indices().data(), batch.indices().size() * sizeof(uint32_t));
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch::Run& run : batch.runs()) {
        print.Add(run.texture.get());
        if (run.texture) print.Add(run.texture->version());
        print.Add(run.firstIndex);
        print.Add(run.indexCount);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(run.texture));
        overlay.Set("uDecoded", run.texture && run.texture->srgb ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    overlayPrint_ = print.h;
    stats_.submitMilliseconds += MillisecondsSince(start);
}

void Renderer::OnEndFrame(World&) {
    const Clock::time_point start = Clock::now();
    BeginFrame();  // a frame with no render pass still shows something
    // The same picture as the one on screen: the window keeps it (shown again now and then, and
    // whenever the window says it lost it).
    const bool same = stats_.sceneReused && overlayPrint_ == shownOverlayPrint_ && framesSinceShown_ < 60;
    if (!window_->TakeDamage() && same) {
        ++framesSinceShown_;
        stats_.presentSkipped = true;
    } else {
        target_.BlitToWindow(window_->drawableWidth(), window_->drawableHeight());
        window_->Swap();
        shownOverlayPrint_ = overlayPrint_;
        framesSinceShown_ = 0;
    }
    overlayPrint_ = 0;
    frameStarted_ = false;
    stats_.presentMilliseconds = MillisecondsSince(start);
}

CapturedFrame Renderer::CaptureFrame() const {
    CapturedFrame f;
    if (!target_.valid()) return f;
    f.width = target_.width();
    f.height = target_.height();
    f.rgba = target_.ReadPixels();
    return f;
}

}  // namespace ks
