/*
 * Carries a windowed run from opening the window to the last frame. Open reads the remembered mode
 * and size, opens the window, sets up a renderer and shows the loading card. Run then hands that
 * renderer to the world and loops: pump events, record the window's state, step the application,
 * add up the renderer's timings, adjust the render scale, wait for the pacer. Open must come
 * first, since Run uses the window, renderer and quality level it leaves in the run.
 */
#include "engine/app/windowed_loop.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/app/application.h"
#include "engine/app/graphics_quality_setting.h"
#include "engine/app/input_system.h"
#include "engine/app/window_mode_memory.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/render/event_pump.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/loading_card.h"
#include "engine/render/render_scale.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace ks {

namespace {
/// Means of the renderer's own timings over a run, for --stats.
struct RenderTotals {
    // Sums over the counted frames; Run divides them by frames when it prints.
    double submitMs = 0.0;
    double presentMs = 0.0;
    long long triangles = 0;
    long long drawCalls = 0;
    long long shadowTriangles = 0;
    double renderScale = 0.0;
    long long frames = 0;
    void Add(const RendererStats& s) {
        submitMs += s.submitMilliseconds;
        presentMs += s.presentMilliseconds;
        triangles += s.triangles;
        drawCalls += s.drawCalls;
        shadowTriangles += s.shadowTriangles;
        renderScale += s.renderScale;
        ++frames;
    }
};
}  // namespace

std::unique_ptr<WindowedRun> WindowedRun::Open(Application& app) {
    std::unique_ptr<WindowedRun> run(new WindowedRun(app));
    const AppOptions& options = app.config();
    WindowSettings settings = run->remembered_.settings();
    // Only a request: Run asks the window itself whether vsync is on before it decides on the 60
    // Hz limiter.
    settings.vsync = !options.uncapped;
    const GraphicsSettings graphics = LoadGraphicsSettings();
    settings.softwareRasteriserThreads = graphics.softwareRasteriserThreads;
    run->window_ = Window::Open(settings);
    if (!run->window_) {
        if (!options.screenshot.empty())
            Log::Warning("screenshot: no window, so nothing is drawn; " + options.screenshot.string() +
                         " will not be written (run under a display or Xvfb)");
        return nullptr;
    }
    run->renderer_ = std::make_unique<Renderer>(run->window_);
    Renderer& renderer = *run->renderer_;
    // Chosen after the renderer exists because the choice depends on its softwareRasteriser().
    const GraphicsQuality quality = ChooseGraphicsQuality(options, renderer.softwareRasteriser());
    run->level_ = graphics.levels[static_cast<std::size_t>(quality)];
    renderer.SetQuality(run->level_);
    Log::Info(std::string("render: graphics quality ") + QualityName(quality));
    ShowLoadingCard(renderer, settings.title);
    return run;
}

WindowedRun::WindowedRun(Application& app) : app_(app), remembered_(app.config()) {}

// Defined here, where Renderer is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
WindowedRun::~WindowedRun() = default;

void WindowedRun::Run() {
    const AppOptions& options = app_.config();
    World& world = app_.world();
    Renderer& renderer = world.AdoptSystem(std::move(renderer_));
    DynamicRenderScale::Settings scaling;
    scaling.minScale = level_.minRenderScale;
    scaling.maxScale = level_.renderScale;
    DynamicRenderScale governor(scaling);
    world.AddSystem<GuiSystem>();
    InputSystem& input = world.System<InputSystem>();
    EventPump pump(*window_, [&input](const InputEvent& e) { input.Enqueue(e); });
    // Without vsync (Xvfb, some drivers) a 60 Hz limiter keeps an idle menu from burning a core.
    FramePacer pacer(options.uncapped || window_->vsync() ? 0.0 : 60.0);
    // Its result is dropped, so the first step gets the fixed 1/60 s instead of a time measured
    // before the loop.
    pacer.Wait();

    RenderTotals totals;
    float dt = 1.0f / 60.0f;
    while (true) {
        const auto begin = std::chrono::steady_clock::now();
        pump.Pump(world);
        // After the pump but ahead of the quit test, so a resize that arrives together with the
        // quit is still stored.
        remembered_.Observe(window_->fullScreen(), window_->width(), window_->height());
        if (world.quitRequested()) break;
        const bool more = app_.Step(dt);
        // Counted before the exit test, so the last stepped frame is in the means too.
        totals.Add(renderer.stats());
        if (!more) break;
        if (level_.dynamicRenderScale) {
            // The frame's own work, not the pacer's wait, tells whether it fits the budget.
            const double workMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            renderer.SetRenderScale(governor.Update(workMs));
        }
        dt = pacer.Wait();
    }
    // The last frame's hooks may have changed the mode (a settings menu).
    remembered_.Observe(window_->fullScreen(), window_->width(), window_->height());
    if (!options.screenshot.empty()) SaveScreenshotPNG(options.screenshot.string());
    // A quit in the first pump leaves frames at 0, which must not become a divisor. The counts use
    // integer division: 10 triangles over 4 frames print as 2.
    if (options.stats && totals.frames > 0) {
        const double n = static_cast<double>(totals.frames);
        std::printf(
            "render: mean_submit_ms=%.3f mean_present_ms=%.3f triangles=%lld draw_calls=%lld "
            "shadow_triangles=%lld "
            "render_scale=%.2f\n",
            totals.submitMs / n, totals.presentMs / n, totals.triangles / totals.frames,
            totals.drawCalls / totals.frames, totals.shadowTriangles / totals.frames, totals.renderScale / n);
    }
}

}  // namespace ks
