// Frames of the Showroom drawn in a hidden 1280 x 720 window (run under Xvfb where there is no
// display): wall time per frame, the renderer's own CPU time, and allocations per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "scenes/showroom/showroom.h"

namespace {

struct SceneCase {
    const char* scene;
    bool shadows;
};
constexpr SceneCase kCases[] = {{"Showroom", true}, {"ShowroomHeavy", true}, {"ShowroomHeavy", false}};

void BM_ShowroomFrame(benchmark::State& state) {
    const SceneCase& c = kCases[state.range(0)];
    state.SetLabel(std::string(c.scene) + (c.shadows ? "" : " without shadows"));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb (DISPLAY=:N)");
        return;
    }
    ks::Log::SetStderrEnabled(false);
    ks::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    std::shared_ptr<ks::Window> window = ks::Window::Open(settings);
    if (!window) {
        ks::Log::SetStderrEnabled(true);
        state.SkipWithError("no GL 3.3 window");
        return;
    }
    {
        ks::World world;
        ks::Renderer& renderer = world.AddSystem<ks::Renderer>(window);
        world.AddSystem<ks::GuiSystem>();
        ks::RegisterShowroomScene(world.scenes());
        world.LoadSceneNow(c.scene);
        if (!c.shadows) ks::RenderSettings::Of(world).shadowDistance = 0.0f;
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);  // uploads and shader warm-up

        double submit = 0.0, present = 0.0;
        const std::uint64_t before = bench::AllocationCount();
        for (auto _ : state) {
            world.Frame(1.0f / 60.0f);
            submit += renderer.stats().submitMilliseconds;
            present += renderer.stats().presentMilliseconds;
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / n;
        state.counters["submit_ms"] = submit / n;
        state.counters["present_ms"] = present / n;
        state.counters["triangles"] = renderer.stats().triangles;
        state.counters["objects"] = static_cast<double>(world.FindObjectsOfType<ks::MeshRenderer>().size());
    }
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ShowroomFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
