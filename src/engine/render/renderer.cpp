/*
 * Turns a world into the picture in the window. OnRender collects cameras, lights and sky and
 * draws the scene unless its signature matches the kept one; DrawOverlay only queues the
 * interface; OnEndFrame puts both together in target_ and shows it, skipping either step when
 * nothing changed. BeginFrame is called from each of these but works once per frame, until
 * OnEndFrame or ShowCard clears frameStarted_. Reuse rests on fingerprints, so a change that none
 * of them covers must clear sceneValid_ or framePrint_ to be seen.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_batch.h"
#include "engine/render/first_picture.h"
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

// The renderer constructed last, not owned; null once that one is destroyed, even if an older one
// still lives.
Renderer* g_active = nullptr;

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

/// Mesa's llvmpipe and softpipe, Google's SwiftShader: rasterisers that run on the CPU.
bool IsSoftwareRenderer(const char* name) {
    if (!name) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("SwiftShader") != n.npos;
}

}  // namespace

// Coordinates outside the picture give the nearest edge pixel, and an empty picture gives clear.
// In a picture 4 wide, x 1 and y 2 start at byte (2 * 4 + 1) * 4 = 36.
Color CapturedFrame::At(int x, int y) const {
    if (width <= 0 || height <= 0) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

// Needs a current GL context, since it reads the driver's name and makes GL objects at once. The
// name picks the default quality: low on a software rasteriser, high otherwise.
Renderer::Renderer(std::shared_ptr<Window> window) : window_(std::move(window)) {
    software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (software_) {
        const char* threads = std::getenv("LP_NUM_THREADS");
        Log::Info(std::string("render: software rasteriser") +
                  (threads ? std::string(" on ") + threads + " threads" : std::string()));
    }
    quality_ = DefaultQualityLevel(software_ ? GraphicsQuality::Low : GraphicsQuality::High);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVertices_);
    glGenBuffers(1, &overlayIndices_);
    glGenBuffers(1, &instanceBuffer_);
    // The vertex array remembers the attribute layout and the index buffer bound while it is
    // active, so drawing later needs only overlayVao_ for both.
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
    // Four colour bytes are scaled to 0..1, so a packed colour of ~0u reads as opaque white.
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

// Applies a level to textures, shaders, shadow map and render scale. The shadow map is rebuilt
// only when its size differs, and the kept scene is dropped so that the next OnRender with a
// camera draws with the new settings even if the world stood still.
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

// Only records the scale, held to 0.25..1; the scene target takes its new size in the next
// BeginFrame that does its work.
void Renderer::SetRenderScale(float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    if (scale != renderScale_) sceneValid_ = false;
    renderScale_ = scale;
}

// An invalid target stands for the window, so drawing goes on when the driver refused the buffers.
void Renderer::BindTarget(const RenderTarget& t) {
    t.valid() ? t.Bind() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Starts the frame for whichever caller comes first; later calls in the same frame return at once,
// which keeps the interface queued so far.
void Renderer::BeginFrame() {
    if (frameStarted_) return;
    frameStarted_ = true;
    window_->RefreshSize();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // At scale 0.6 a 1280 pixel wide window gives a scene 768 wide. The lower limit of 1 keeps the
    // size valid when the window reports 0.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * renderScale_)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * renderScale_)));
    if (sceneTarget_.width() != sw || sceneTarget_.height() != sh) sceneValid_ = false;
    // The resize below discards the picture, so OnEndFrame must not take the frame as already
    // holding it.
    if (target_.width() != w || target_.height() != h) framePrint_ = 0;
    // target_ goes first because it lends its depth buffer: the scene target has to see the
    // current one, not one about to be deleted.
    target_.Resize(w, h);
    // The scene and the frame are drawn one after the other: one depth buffer serves both.
    sceneTarget_.Resize(sw, sh, &target_);
    // Nothing is cleared here: a frame that changed nothing leaves the last picture in place.
    sceneIn_ = SceneIn::Nothing;
    queuedVertices_.clear();
    queuedIndices_.clear();
    queuedRuns_.clear();
    overlayPrint_ = 0;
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

    // The list is a member so that its memory is reused; its pointers are collected anew here in
    // each pass.
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    ForEachEnabled<Camera>(world, [&](Camera& c) { cameras.push_back(&c); });
    // Lower depth draws first, and equal depths keep the order in which they were found. The first
    // camera also serves as the viewpoint for light choice, draw distance and shadows.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    stats_.cameras = static_cast<int>(cameras.size());
    // sceneIn_ stays Nothing here, so the frame is composed as a plain background with the
    // interface over it.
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
    // The strongest directional light becomes the sun, the first found winning a tie. Lights of
    // any other type are treated as point lights, and those without intensity are left out.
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
    // Only kMaxPointLights fit, so the lights are sorted by distance from the first camera and the
    // nearest ones are kept.
    const Vector3 eye = cameras.front()->transform().position();
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return Vector3::Distance(a->transform().position(), eye) <
               Vector3::Distance(b->transform().position(), eye);
    });
    for (const Light* p : points) {
        if (L.pointCount == kMaxPointLights) break;
        const Vector3 pos = p->transform().position();
        const Vector3 col = Linear(p->color, p->intensity);
        // Packed flat: four floats of position and range, three of colour. Light 2 therefore
        // starts at 8 in one array and at 6 in the other.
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
    // The ground has one colour for day and night, so the mix leaves it unchanged and the factor
    // darkens it instead: 0.6 of its light at half night, 0.2 at full night.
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
    // The scene's wish is capped by the quality level, so a scene can shorten the shadow distance
    // but not exceed the level's.
    L.shadowDistance = std::min(rs.shadowDistance, quality_.shadowDistance);

    // Nothing is drawn where the fog has already hidden it.
    drawDistance_ = cameras.front()->farClipPlane;
    // With the default density of 0.0045 this is 2.3 / 0.0045, about 511 m; a nearer far plane
    // still wins.
    if (L.fogDensity > 0.0f) drawDistance_ = std::min(drawDistance_, kFogOpaqueDepth / L.fogDensity);
    Gather(world, *cameras.front(), drawDistance_);

    // Point lights only for what they reach.
    for (DrawItem& item : items_) {
        item.lights = 0;
        for (int i = 0; i < L.pointCount; ++i) {
            const float* pr = &L.pointPosRange[i * 4];
            // Lights 0 and 2 in reach give the mask 5. The bit number is the light's place in the
            // arrays filled above, so their order must not change after this.
            if (DistanceToBox(item.bounds, {pr[0], pr[1], pr[2]}) < pr[3]) item.lights |= 1u << i;
        }
    }

    const uint64_t signature = Signature(L);
    // Counts frames in a row whose signature changed: 0 for a still scene, 1 for the first change,
    // 2 and up while it keeps moving.
    movingFrames_ = signature == previousSignature_ ? 0 : movingFrames_ + 1;
    previousSignature_ = signature;
    // Reuse needs more than an equal signature: sceneValid_ says that sceneTarget_ really holds
    // that scene, which is not so after a frame drawn straight into target_.
    if (reuseUnchanged_ && sceneValid_ && signature == keptSignature_ && sceneTarget_.valid()) {
        stats_.sceneReused = true;
        sceneIn_ = SceneIn::Kept;
    } else {
        // Kept apart from the interface when it must be stretched, or when it stood still or has
        // only just changed (a lamp blinking on), and may be shown again: a scene that keeps moving
        // is drawn straight into the frame, saving a copy.
        const bool apart =
            sceneTarget_.valid() && target_.valid() && (renderScale_ < 1.0f || movingFrames_ <= 1);
        // At full scale a still scene or a first change goes into sceneTarget_; from the second
        // changed frame in a row it goes into target_. At a lower scale it always takes
        // sceneTarget_, provided both targets are valid.
        const RenderTarget& into = apart ? sceneTarget_ : target_;
        BindTarget(into);
        glViewport(0, 0, window_->drawableWidth(), window_->drawableHeight());
        // glClear obeys both the scissor box and the depth mask, so state left over from earlier
        // drawing would keep part of the old picture or its depth.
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
        // Bound again because the shadow pass may leave another framebuffer in place.
        BindTarget(into);
        for (const Camera* c : cameras) DrawCamera(*c, L);
        glDisable(GL_SCISSOR_TEST);
        // A scene drawn into the frame gets the interface painted over it, so only one kept apart
        // can be shown again.
        sceneValid_ = apart;
        keptSignature_ = signature;
        sceneIn_ = apart ? SceneIn::Kept : SceneIn::Frame;
    }
    stats_.submitMilliseconds = MillisecondsSince(start);
}

// Appends the batch to one shared vertex and index list and mixes it into the interface's
// fingerprint. Batches are drawn in the order of the calls, later ones on top.
void Renderer::DrawOverlay(const OverlayBatch& batch) {
    if (batch.empty()) return;
    BeginFrame();
    // Queued, not drawn: the frame may turn out to hold this picture already.
    const auto base = static_cast<uint32_t>(queuedVertices_.size());
    const auto firstIndex = static_cast<int>(queuedIndices_.size());
    queuedVertices_.insert(queuedVertices_.end(), batch.vertices().begin(), batch.vertices().end());
    // Indices count from the batch's own first vertex, so they are shifted: with 40 vertices
    // already queued, index 2 becomes 42. The start of each run is moved in the same way below.
    for (uint32_t index : batch.indices()) queuedIndices_.push_back(base + index);
    Fingerprint print;
    // Starting from the previous print chains the batches, so the same ones in another order give
    // another result.
    print.Add(overlayPrint_);
    print.Bytes(batch.vertices().data(), batch.vertices().size() * sizeof(OverlayVertex));
    print.Bytes(batch.indices().data(), batch.indices().size() * sizeof(uint32_t));
    for (const OverlayBatch::Run& run : batch.runs()) {
        print.Add(run.texture.get());
        // The pointer alone would not tell when a texture changes but stays at its address, so its
        // version counts too.
        if (run.texture) print.Add(run.texture->version());
        print.Add(run.firstIndex);
        print.Add(run.indexCount);
        queuedRuns_.push_back({run.texture, firstIndex + run.firstIndex, run.indexCount});
    }
    overlayPrint_ = print.h;
}

// Builds the frame in target_ according to sceneIn_: a kept scene is copied in, no scene means a
// cleared background, and a scene already drawn into the frame is left as it is. The queued
// interface goes on top.
void Renderer::ComposeFrame() {
    BindTarget(target_);
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    if (sceneIn_ == SceneIn::Kept) {
        CopySceneToFrame();
        BindTarget(target_);
    } else if (sceneIn_ == SceneIn::Nothing) {
        glDepthMask(GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (queuedRuns_.empty()) return;
    GlProgram& overlay = shaders_.Get(ShaderVariant::Overlay);
    if (!overlay.valid()) {
        valid_ = false;
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay.Use();
    overlay.Set("uScreenSize", Vector2{static_cast<float>(w), static_cast<float>(h)});
    overlay.Set("uTexture", 0);
    glBindVertexArray(overlayVao_);
    // The vertex array does not hold this binding, so it is set by hand before the upload.
    // CopyOnto fills the same two buffers, which is why the scene must be copied before this
    // point.
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queuedVertices_.size() * sizeof(OverlayVertex)),
                 queuedVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(queuedIndices_.size() * sizeof(uint32_t)),
                 queuedIndices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayBatch::Run& run : queuedRuns_) {
        glBindTexture(GL_TEXTURE_2D, textures_.Get(run.texture));
        overlay.Set("uDecoded", run.texture && run.texture->srgb ? 1.0f : 0.0f);
        // The last argument is a byte offset into the bound index buffer, not a pointer: a run
        // starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, run.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    // Blending goes off and the depth test back on, so the overlay's state does not carry over
    // into later drawing.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Shows one batch at once as a complete frame, without OnRender or OnEndFrame. Clearing
// frameStarted_ at the end makes the next BeginFrame empty the queues, so the card is not drawn
// again.
void Renderer::ShowCard(const OverlayBatch& batch) {
    BeginFrame();
    DrawOverlay(batch);
    ComposeFrame();
    PresentFrame();
    window_->Swap();
    FirstPicture::Shown(false);
    framePrint_ = 0;  // the frame holds the card: the first real frame is composed afresh
    frameStarted_ = false;
}

void Renderer::OnEndFrame(World&) {
    const Clock::time_point start = Clock::now();
    BeginFrame();  // a frame with no render pass still shows something
    Fingerprint print;
    print.Add(sceneIn_);
    // Without a scene the kept signature is left out, so an old one cannot make two equal
    // interface-only frames look different.
    print.Add(sceneIn_ == SceneIn::Nothing ? uint64_t{0} : keptSignature_);
    print.Add(overlayPrint_);
    // The frame already holds this picture: the kept scene (or none, an interface on its own) with
    // the same interface over it.
    const bool sceneAsItWas = stats_.sceneReused || sceneIn_ == SceneIn::Nothing;
    // With a still scene and a changed interface, the prints differ and the frame is composed
    // again from the kept scene. A scene drawn anew is composed whatever the prints say.
    const bool holds = sceneAsItWas && target_.valid() && print.h == framePrint_;
    if (!holds) {
        ComposeFrame();
        framePrint_ = print.h;
        stats_.submitMilliseconds += MillisecondsSince(start);
    }
    const Clock::time_point present = Clock::now();
    // The window keeps the picture it shows: it is shown again now and then, and whenever the
    // window says it lost it.
    if (!window_->TakeDamage() && holds && framesSinceShown_ < 60) {
        ++framesSinceShown_;
        stats_.presentSkipped = true;
    } else {
        PresentFrame();
        window_->Swap();
        FirstPicture::Shown(true);
        framesSinceShown_ = 0;
    }
    frameStarted_ = false;
    stats_.presentMilliseconds = MillisecondsSince(present);
}

// The frame onto the window as one quad of the interface's program. A blit would compile the
// driver's own shader for the two pixel formats, which no disk cache keeps, at every launch.
void Renderer::PresentFrame() {
    if (!target_.valid()) return;  // the frame was drawn straight onto the window
    CopyOnto(target_, 0, window_->drawableWidth(), window_->drawableHeight(), false);
}

// The scene kept apart onto the frame, stretched when it was drawn at a lower scale: a quad too,
// for the same reason (the first still frame would otherwise stop for the driver's compile).
void Renderer::CopySceneToFrame() {
    if (!sceneTarget_.valid() || !target_.valid()) return;
    // Smoothing is only for a stretched scene; at full scale each pixel lands on its own place and
    // nearest sampling copies it exactly.
    CopyOnto(sceneTarget_, target_.framebuffer(), target_.width(), target_.height(), renderScale_ < 1.0f);
    target_.Bind();
}

// Draws the colour of one target over the whole of a framebuffer, 0 being the window. It leaves
// that framebuffer bound, with blending, culling and scissor off and the depth test on, so callers
// must set anything else they need.
void Renderer::CopyOnto(const RenderTarget& from, unsigned framebuffer, int width, int height, bool smooth) {
    GlProgram& copy = shaders_.Get(ShaderVariant::Copy);
    // Without the program nothing is copied; valid_ records the failure.
    if (!copy.valid()) {
        valid_ = false;
        return;
    }
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    copy.Use();
    copy.Set("uScreenSize", Vector2{fw, fh});
    copy.Set("uTexture", 0);
    // GUI pixels from the top-left; the frame's bottom row is its first.
    const OverlayVertex quad[4] = {{0.0f, 0.0f, 0.0f, 1.0f, ~0u},
                                   {fw, 0.0f, 1.0f, 1.0f, ~0u},
                                   {fw, fh, 1.0f, 0.0f, ~0u},
                                   {0.0f, fh, 0.0f, 0.0f, ~0u}};
    const uint32_t corners[6] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.colorTexture());
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The filter belongs to the texture and not to the draw, so it is set on every copy: the same
    // scene target may be stretched in one frame and not in another.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// Reads back the last composed frame, interface included, even when it has already been shown.
// When drawing went straight to the window there is nothing to read, and the result has no size or
// pixels.
CapturedFrame Renderer::CaptureFrame() const {
    CapturedFrame f;
    if (!target_.valid()) return f;
    f.width = target_.width();
    f.height = target_.height();
    f.rgba = target_.ReadPixels();
    return f;
}

}  // namespace ks
