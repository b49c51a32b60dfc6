// Building the Level, headless: the ground's grid from its data and the built courses' roads, the
// drawn tiles and the collider, every course with its interface, the riding set-up, then its first
// frame (the creation hooks). The goal is under 1.5 s.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "scenes/level/level_scene.h"

namespace {

void BM_LevelBuild(benchmark::State& state) {
    for (auto _ : state) {
        ks::World world;
        world.LoadSceneNow(kickstand::kLevelScene, kickstand::BuildLevel);
        world.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.objectCount());
    }
    state.SetLabel("build and first frame");
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
