#pragma once
// The renderer: an engine system that draws every enabled camera (lowest depth first) over the
// mesh renderers of active objects, with the sun's shadow map, the sky and fog, then the GUI
// overlay, and shows the frame. Each frame is drawn offscreen first so it can be read back.

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/overlay_batch.h"
#include "engine/render/render_target.h"
#include "engine/render/shadow_map.h"

namespace ks {

class Camera;
class Light;
class Window;
class MeshRenderer;
class Material;
struct FrameLighting;
struct DrawItem;

/// What the last frame cost.
struct RendererStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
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
    /// False when the shaders could not be built (the log says why); nothing is drawn then.
    bool valid() const { return valid_; }

    void OnRender(World& world) override;
    void OnEndFrame(World& world) override;

    /// Draws GUI quads over the frame being built.
    void DrawOverlay(const OverlayBatch& batch);
    /// The last frame as drawn (also after it was shown).
    CapturedFrame CaptureFrame() const;
    const RendererStats& stats() const { return stats_; }
    Window& window() const { return *window_; }

private:
    void BeginFrame();
    void Gather(World& world);
    void DrawShadows(const FrameLighting& lighting, const Camera& focus);
    void DrawCamera(const Camera& camera, const FrameLighting& lighting);
    void DrawItemWith(GlProgram& program, const DrawItem& item);
    void SetWorldUniforms(GlProgram& program, const FrameLighting& lighting, const Camera& camera,
                          const Matrix4x4& viewProjection);
    GlProgram& ProgramFor(const Material& material);

    std::shared_ptr<Window> window_;  // first, so it is closed after the GL objects are freed
    bool valid_ = false;
    bool frameStarted_ = false;
    GlProgram lit_, unlit_, transparent_, shadow_, sky_, overlay_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    RenderTarget target_;
    std::unique_ptr<ShadowMap> shadowMap_;
    bool shadowsDrawn_ = false;
    unsigned emptyVao_ = 0;
    unsigned overlayVao_ = 0, overlayVertices_ = 0, overlayIndices_ = 0;
    RendererStats stats_;
    long long frames_ = 0;
    // Kept between frames so a steady frame allocates nothing.
    std::vector<Camera*> cameras_;
    std::vector<const Light*> pointLights_;
    std::vector<DrawItem> items_;
    std::vector<const DrawItem*> opaqueQueue_, transparentQueue_;
};

/// Writes the last frame as a PNG; false (logged) when there is no window or the file cannot be written.
bool SaveScreenshotPNG(const std::string& path);

}  // namespace ks
