#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/shaders.h"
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

/// Mesa's llvmpipe and softpipe, Google's SwiftShader: rasterisers that run on the CPU.
bool IsSoftwareRenderer(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("SwiftShader") != n.npos;
}

constexpr int kMaxPointLights = 4;
constexpr int kShadowUnit = 2;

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
    int pointCount = 0;
    float pointPosRange[kMaxPointLights * 4] = {};
    float pointColor[kMaxPointLights * 3] = {};
    const Material* sky = nullptr;
};

/// One mesh renderer ready to draw this frame.
struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Material* material = nullptr;
    const GpuMesh* gpu = nullptr;
    Matrix4x4 model;
    Bounds bounds;
    int layer = 0;
    int triangles = 0;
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
    // Anisotropic filtering and soft shadow edges are nearly free on a GPU but each costs a large
    // share of the frame on a software rasteriser, where every texture sample runs on the CPU.
    const bool software = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (software) {
        textures_.SetMaxAnisotropy(1.0f);
        Log::Info("render: software rasteriser; anisotropic filtering off, hard shadow edges");
    }
    lit_ = GlProgram("Lit", Shaders::kMeshVertex,
                     software ? std::string("#define KS_SHADOW_TAPS 1\n") + Shaders::kLitFragment
                              : std::string(Shaders::kLitFragment));
    unlit_ = GlProgram("Unlit", Shaders::kMeshVertex, Shaders::kUnlitFragment);
    transparent_ = GlProgram("Transparent", Shaders::kMeshVertex, Shaders::kTransparentFragment);
    shadow_ = GlProgram("ShadowCaster", Shaders::kShadowVertex, Shaders::kShadowFragment);
    sky_ = GlProgram("Sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
    overlay_ = GlProgram("Overlay", Shaders::kOverlayVertex, Shaders::kOverlayFragment);
    valid_ = lit_.valid() && unlit_.valid() && transparent_.valid() && shadow_.valid() && sky_.valid() &&
             overlay_.valid();
    if (!valid_) Log::Error("render: shaders failed to build; the window stays blank");
    // 1024 texels over the shadowed square (about 5 cm each in the Showroom) keep edges crisp enough
    // for riding while a software rasteriser clears and fills a quarter of what 2048 would cost.
    shadowMap_ = std::make_unique<ShadowMap>(1024);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVertices_);
    glGenBuffers(1, &overlayIndices_);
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
    g_active = this;
}

Renderer::~Renderer() {
    if (g_active == this) g_active = nullptr;
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVertices_);
    glDeleteBuffers(1, &overlayIndices_);
}

Renderer* Renderer::active() {
    return g_active;
}

void Renderer::BeginFrame() {
    if (frameStarted_) return;
    frameStarted_ = true;
    window_->RefreshSize();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    if (target_.Resize(w, h)) {
        target_.Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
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
}  // namespace

void Renderer::Gather(World& world) {
    items_.clear();
    ForEachEnabled<MeshRenderer>(world, [&](MeshRenderer& r) {
        if (!r.mesh()) return;
        DrawItem item;
        item.renderer = &r;
        item.material = r.sharedMaterial().get();
        item.gpu = meshes_.Get(r.mesh());
        if (!item.gpu) return;
        item.model = r.transform().localToWorldMatrix();
        item.bounds = r.mesh()->bounds().TransformedBy(item.model);
        item.layer = r.gameObject().layer();
        item.triangles = r.mesh()->triangleCount();
        items_.push_back(item);
    });
}

GlProgram& Renderer::ProgramFor(const Material& m) {
    if (m.shaderName() == "Unlit") return unlit_;
    if (m.isTransparent()) return transparent_;
    return lit_;
}

void Renderer::OnRender(World& world) {
    const Clock::time_point start = Clock::now();
    stats_ = {};
    BeginFrame();
    if (!valid_) return;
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
    // "_Blend" is 1 for full day and 0 for full night, as the day-night cycle writes it.
    const float blend = sky ? 1.0f - Mathf::Clamp01(sky->GetFloat("_Blend", 1.0f)) : 0.0f;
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

    Gather(world);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);                           // the game's front faces are clockwise
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);  // meshes without colours are white

    shadowsDrawn_ = false;
    if (L.sunShadows && shadowMap_->valid() && rs.shadowDistance > 0.0f) DrawShadows(L, *cameras.front());
    target_.valid() ? target_.Bind() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const Camera* c : cameras) DrawCamera(*c, L);
    glDisable(GL_SCISSOR_TEST);
    stats_.submitMilliseconds = MillisecondsSince(start);
}

void Renderer::DrawShadows(const FrameLighting& L, const Camera& focusCamera) {
    const RenderSettings& rs = RenderSettings::current();
    const Transform& t = focusCamera.transform();
    const float radius = rs.shadowDistance * 0.5f;
    shadowMap_->Fit(t.position() + t.forward() * radius * 0.8f, L.sunDirection, radius);
    const Frustum lightFrustum = Frustum::FromMatrix(shadowMap_->lightViewProjection());
    shadowMap_->BeginCasters();
    glDisable(GL_CULL_FACE);  // open meshes (roads, terrain) cast from either side
    shadow_.Use();
    shadow_.Set("uLightViewProj", shadowMap_->lightViewProjection());
    for (const DrawItem& item : items_) {
        if (!item.renderer->castShadows || item.material->isTransparent()) continue;
        if (!lightFrustum.Intersects(item.bounds)) continue;
        shadow_.Set("uModel", item.model);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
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
    glUniform1i(p.Location("uPointCount"), L.pointCount);
    if (L.pointCount > 0) {
        glUniform4fv(p.Location("uPointPosRange"), L.pointCount, L.pointPosRange);
        glUniform3fv(p.Location("uPointColor"), L.pointCount, L.pointColor);
    }
}

void Renderer::DrawItemWith(GlProgram& p, const DrawItem& item) {
    const Material& m = *item.material;
    p.Set("uModel", item.model);
    p.SetMat3("uNormalMatrix", item.model.inverse().transpose());
    p.Set("uColor", LinearColor(m.color()));
    p.Set("uTexScale", m.mainTextureScale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture()));
    if (&p == &lit_) {
        const Vector3 emission = Linear(m.GetColor("_EmissionColor", Color::black()));
        p.Set("uEmission", emission);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(m.GetTexture("_EmissionMap")));
        p.Set("uGlossiness", m.GetFloat("_Glossiness", kDefaultGlossiness));
        p.Set("uReceiveShadows", item.renderer->receiveShadows ? 1.0f : 0.0f);
    } else if (&p == &transparent_) {
        p.Set("uLit", m.GetFloat("_Lit", 0.0f));
    }
    glBindVertexArray(item.gpu->vao);
    glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += item.triangles;
}

void Renderer::DrawCamera(const Camera& camera, const FrameLighting& L) {
    const Rect r = camera.pixelRect();
    const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const GLsizei w = camera.pixelWidth(), h = camera.pixelHeight();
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

    std::vector<const DrawItem*>& opaque = opaqueQueue_;
    std::vector<const DrawItem*>& transparent = transparentQueue_;
    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : items_) {
        if (!(camera.cullingMask & (1u << (item.layer & 31)))) continue;
        if (!frustum.Intersects(item.bounds)) {
            ++stats_.culledRenderers;
            continue;
        }
        ++stats_.visibleRenderers;
        (item.material->isTransparent() ? transparent : opaque).push_back(&item);
    }
    // Opaque grouped by shader then material, so state changes stay few.
    std::sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        GlProgram* pa = &ProgramFor(*a->material);
        GlProgram* pb = &ProgramFor(*b->material);
        return pa != pb ? pa < pb : a->material < b->material;
    });
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    GlProgram* current = nullptr;
    for (const DrawItem* item : opaque) {
        GlProgram& p = ProgramFor(*item->material);
        if (&p != current) {
            SetWorldUniforms(p, L, camera, vp);
            current = &p;
        }
        DrawItemWith(p, *item);
    }

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        glDepthMask(GL_FALSE);
        SetWorldUniforms(sky_, L, camera, vp);
        sky_.Set("uInverseViewProj", vp.inverse());
        sky_.Set("uSunSize", L.sunSize);
        sky_.Set("uNight", L.night);
        glBindVertexArray(emptyVao_);
        glDisable(GL_CULL_FACE);  // the screen-covering triangle's winding is not the game's
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
    }

    if (!transparent.empty()) {
        const Vector3 eye = camera.transform().position();
        std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
            return (a->bounds.center - eye).sqrMagnitude() > (b->bounds.center - eye).sqrMagnitude();
        });
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);  // decals lying on a surface win the depth test
        SetWorldUniforms(transparent_, L, camera, vp);
        for (const DrawItem* item : transparent) DrawItemWith(transparent_, *item);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::DrawOverlay(const OverlayBatch& batch) {
    if (!valid_ || batch.empty()) return;
    const Clock::time_point start = Clock::now();
    BeginFrame();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_.Use();
    overlay_.Set("uScreenSize", Vector2{static_cast<float>(w), static_cast<float>(h)});
    overlay_.Set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(OverlayVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices().size() * sizeof(uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch::Run& run : batch.runs()) {
        glBindTexture(GL_TEXTURE_2D, textures_.Get(run.texture));
        overlay_.Set("uDecoded", run.texture && run.texture->srgb ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    stats_.submitMilliseconds += MillisecondsSince(start);
}

void Renderer::OnEndFrame(World&) {
    const Clock::time_point start = Clock::now();
    BeginFrame();  // a frame with no render pass still shows something
    target_.BlitToWindow(window_->drawableWidth(), window_->drawableHeight());
    window_->Swap();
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
