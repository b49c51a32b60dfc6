// Frames of the Showroom drawn in a hidden 1280 x 720 window (run under Xvfb where there is no
// display): wall time per frame, the renderer's own CPU time, and allocations per frame. And the
// choice of the ground tiles' levels of detail, which needs no window.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "allocation_counter.h"
#include "bench_window.h"
#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/height_field.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/window.h"
#include "scenes/showroom/showroom.h"
#include "scenes/test_track/test_track.h"

namespace {

struct SceneCase {
    const char* scene;
    bool shadows;
};
constexpr SceneCase kCases[] = {{"Showroom", true}, {"ShowroomHeavy", true}, {"ShowroomHeavy", false}};

void BM_ShowroomFrame(benchmark::State& state) {
    const SceneCase& c = kCases[state.range(0)];
    state.SetLabel(std::string(c.scene) + (c.shadows ? "" : " without shadows"));
    const std::shared_ptr<ks::Window> window = bench::OpenBenchWindow(state);
    if (!window) return;
    {
        ks::World world;
        ks::Renderer& renderer = world.AddSystem<ks::Renderer>(window);
        renderer.SetReuseUnchangedFrames(false);  // the scene stands still: draw it every time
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

/// The TestTrack drawn in a hidden 1280 x 720 window while the bike rides up the straight with the
/// throttle open, at one quality level: frame time, and the counts that do not depend on how busy
/// the machine is (triangles, draw calls, shadow triangles per frame).
void BM_TestTrackRideFrame(benchmark::State& state) {
    const auto quality = static_cast<ks::GraphicsQuality>(state.range(0));
    state.SetLabel(ks::QualityName(quality));
    const std::shared_ptr<ks::Window> window = bench::OpenBenchWindow(state);
    if (!window) return;
    {
        ks::World world;
        ks::Renderer& renderer = world.AddSystem<ks::Renderer>(window);
        ks::QualityLevel level = ks::LoadQualityLevels()[static_cast<std::size_t>(quality)];
        level.dynamicRenderScale = false;  // the scale the level starts at, held
        renderer.SetQuality(level);
        world.AddSystem<ks::GuiSystem>();
        world.LoadSceneNow(kickstand::kTestTrackScene, kickstand::BuildTestTrack);
        ks::Handle<kickstand::MyBike> bike = world.Find("rigid_bike")->GetComponent<kickstand::MyBike>();
        world.Frame(1.0f / 60.0f);
        ks::Handle<kickstand::controlHub> hub = bike->Hub();
        for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // uploads and shader warm-up
        double triangles = 0.0, calls = 0.0, shadow = 0.0;
        for (auto _ : state) {
            hub->Vertical = 0.9f;
            hub->restartBike = bike->crashed || bike->transform().position().z > 700.0f;
            hub->fullRestartBike = hub->restartBike;
            world.Frame(1.0f / 60.0f);
            triangles += renderer.stats().triangles;
            calls += renderer.stats().drawCalls;
            shadow += renderer.stats().shadowTriangles;
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["triangles"] = triangles / n;
        state.counters["draw_calls"] = calls / n;
        state.counters["shadow_triangles"] = shadow / n;
    }
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_TestTrackRideFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(5.0);

/// Levels for every tile of the TestTrack's ground (720 x 1300 m at 2.5 m, 64-cell tiles, four
/// levels) for one camera moving along the straight, as the renderer does once a frame.
void BM_TerrainLodSelect(benchmark::State& state) {
    const ks::HeightField field = ks::HeightField::FromFunction(
        720.0f, 1300.0f, 289, 521,
        [](float x, float z) { return 4.0f * std::sin(x * 0.02f) * std::cos(z * 0.015f); });
    ks::TerrainTileSettings settings;
    settings.cellsPerTile = 64;
    settings.levels = 4;
    ks::World world;
    ks::TerrainRenderer& terrain = world.CreateObject("ground").AddComponent<ks::TerrainRenderer>(
        ks::BuildTerrainTiles(field, settings), std::make_shared<ks::Material>());
    float z = -600.0f;
    terrain.SelectLevels({0.0f, 2.0f, z});
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        z = z > 600.0f ? -600.0f : z + 0.5f;
        terrain.SelectLevels({0.0f, 2.0f, z});
        benchmark::DoNotOptimize(terrain.levels().data());
    }
    state.counters["tiles"] = static_cast<double>(terrain.tiles().tiles.size());
    state.counters["allocs_per_call"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TerrainLodSelect)->Unit(benchmark::kMicrosecond);

}  // namespace
