#pragma once
// The renderer: an engine system that draws every enabled camera (lowest depth first) over the
// mesh renderers, mesh instances and tiled ground of active objects, with the sun's shadow map,
// the sky and fog, then the GUI overlay, and shows the frame. The 3D scene is drawn offscreen at
// the render scale, then stretched to the full-size frame the interface is drawn on, so the last
// frame can still be read back and a frame where nothing moved need not be drawn again. The
// interface is drawn at the end of the frame: when neither it nor the scene changed, the frame
// holds the picture already and nothing is drawn or copied at all.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/overlay_batch.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_variants.h"
#include "engine/render/shadow_map.h"

namespace ks {

class Camera;
class Light;
class Window;
class Material;
class GlProgram;
class Frustum;
class DynamicBatch;
struct FrameLighting;
struct DrawItem;

/// What the last frame cost.
struct RendererStats {
    int cameras = 0;
    /// Draw calls of the frame: shadow pass, cameras and the overlay.
    int drawCalls = 0;
    /// Triangles drawn by the cameras, and into the shadow map.
    int triangles = 0;
    int shadowTriangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    /// The share of the window's pixels the 3D scene was drawn at.
    float renderScale = 1.0f;
    /// Nothing in view changed, so the last frame's scene was shown again instead of drawn.
    bool sceneReused = false;
    /// Nothing at all changed, so the window kept the last frame and nothing was copied to it.
    bool presentSkipped = false;
    /// Wall time spent building and submitting the frame (ms), the GUI overlay included.
    double submitMilliseconds = 0.0;
    /// Wall time of copying to the window and swapping (ms): where a software rasteriser finishes.
    double presentMilliseconds = 0.0;
};

/// A frame read back from the renderer: RGBA rows, top row first.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// The pixel at x, y from the top-left (clamped).
    Color At(int x, int y) const;
};

class Renderer final : public EngineSystem {
public:
    /// Draws into this window, which it keeps open for as long as it lives.
    explicit Renderer(std::shared_ptr<Window> window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer of the open window, or null (headless).
    static Renderer* active();
    /// False when a shader could not be built (the log says why); what it draws is left out then.
    bool valid() const { return valid_; }
    /// Mesa's llvmpipe or softpipe, SwiftShader: a rasteriser that runs on the CPU.
    bool softwareRasteriser() const { return software_; }

    void OnRender(World& world) override;
    void OnEndFrame(World& world) override;

    /// Draws GUI quads over the frame being built (at the end of the frame, in the order given).
    void DrawOverlay(const OverlayBatch& batch);
    /// Shows these GUI quads alone on the colour every frame starts from, outside the world's frames:
    /// the loading card shown while the start scene is built.
    void ShowCard(const OverlayBatch& batch);
    /// The last frame as drawn (also after it was shown).
    CapturedFrame CaptureFrame() const;
    const RendererStats& stats() const { return stats_; }
    Window& window() const { return *window_; }

    /// The quality level's shadow map, distances, filtering and render scale, from the next frame.
    void SetQuality(const QualityLevel& level);
    const QualityLevel& quality() const { return quality_; }
    /// The share of the window's pixels the 3D scene is drawn at (clamped to 0.25 .. 1).
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    /// Draw every frame even when nothing changed (tests that compare two ways of drawing).
    void SetReuseUnchangedFrames(bool reuse) { reuseUnchanged_ = reuse; }
    /// Put small meshes of one material together into one call (dynamic_batch.h); off draws each
    /// on its own (tests that compare the two).
    void SetBatchSmallMeshes(bool batch) { batchSmall_ = batch; }
    /// Lit surfaces drawn by programs built for just what each needs (default), or all by the one
    /// that computes everything (the same picture, slower: for comparing).
    void SetSpecialisedPrograms(bool specialised) { specialisedPrograms_ = specialised; }

private:
    void BeginFrame();
    void Gather(World& world, const Camera& eyeCamera, float drawDistance);
    uint64_t Signature(const FrameLighting& lighting);
    /// Puts the kept scene (or a cleared one) and the queued interface into the frame.
    void ComposeFrame();
    void DrawShadows(const FrameLighting& lighting, const Camera& focus);
    void DrawCamera(const Camera& camera, const FrameLighting& lighting);
    void DrawTerrain(const DrawItem& item, const Frustum& frustum, Vector3 eye);
    /// Copies of one mesh: one call, instanced when there are several.
    void DrawRun(const DrawItem* const* items, int count, bool shadowPass);
    void SetMaterial(GlProgram& program, ShaderVariant variant, const DrawItem& item,
                     const LitFeatures& features);
    void SetLights(GlProgram& program, const FrameLighting& lighting, unsigned mask, int slots);
    /// What the item's lit program computes: its material, the lights reaching it, its shadows.
    LitFeatures FeaturesOf(const DrawItem& item) const;
    void SetWorldUniforms(GlProgram& program, const FrameLighting& lighting, const Camera& camera,
                          const Matrix4x4& viewProjection);
    void BindTarget(const RenderTarget& target);
    void PresentFrame();
    void CopySceneToFrame();
    /// Draws the target's colour over the whole of this framebuffer (0: the window's) of this size.
    void CopyOnto(const RenderTarget& from, unsigned framebuffer, int width, int height, bool smooth);

    std::shared_ptr<Window> window_;  // first, so it is closed after the GL objects are freed
    bool valid_ = true;
    bool software_ = false;
    bool frameStarted_ = false;
    ShaderVariants shaders_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    RenderTarget target_;       // the full-size frame: the scene stretched, the interface over it
    RenderTarget sceneTarget_;  // the 3D scene at the render scale
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<DynamicBatch> batch_;
    QualityLevel quality_;
    float renderScale_ = 1.0f;
    bool shadowsDrawn_ = false;
    bool reuseUnchanged_ = true;
    bool batchSmall_ = true;
    bool specialisedPrograms_ = true;
    bool sceneValid_ = false;
    // The scene kept in sceneTarget_, and the scene of the frame before (drawn or not).
    uint64_t keptSignature_ = 0, previousSignature_ = 0;
    // Frames in a row whose scene differed from the one before.
    int movingFrames_ = 0;
    // Where this frame's scene is: not drawn, drawn straight into target_, or kept in sceneTarget_.
    enum class SceneIn { Nothing, Frame, Kept } sceneIn_ = SceneIn::Nothing;
    // The interface queued this frame, and what target_ holds (scene and interface), so a frame
    // that would put the same picture together again does nothing.
    uint64_t overlayPrint_ = 0, framePrint_ = 0;
    std::vector<OverlayVertex> queuedVertices_;
    std::vector<uint32_t> queuedIndices_;
    std::vector<OverlayBatch::Run> queuedRuns_;
    int framesSinceShown_ = 0;
    float drawDistance_ = 0.0f;
    unsigned emptyVao_ = 0;
    unsigned overlayVao_ = 0, overlayVertices_ = 0, overlayIndices_ = 0;
    unsigned instanceBuffer_ = 0;
    RendererStats stats_;
    long long frames_ = 0;
    // Kept between frames so a steady frame allocates nothing.
    std::vector<Camera*> cameras_;
    std::vector<SignatureView> views_;
    std::vector<const Light*> pointLights_;
    std::vector<DrawItem> items_;
    std::vector<const DrawItem*> opaqueQueue_, transparentQueue_, casterQueue_;
    struct Run {
        int first, count;
        float nearest;
        bool batched;
    };
    std::vector<Run> runs_;
    std::vector<Matrix4x4> instanceData_;
    std::vector<int> multiCounts_;
    std::vector<const void*> multiOffsets_;
    unsigned lightsSet_ = ~0u;
};

/// Writes the last frame as a PNG; false (logged) when there is no window or the file cannot be written.
bool SaveScreenshotPNG(const std::string& path);

}  // namespace ks
