// A ride on the TestTrack, headless: one frame of 1/60 s with everything the scene runs (bike, hub,
// keyboard, chase camera, dials, cones, trees' colliders, the terrain), throttle open. Reports heap
// allocations per frame, which the steady state should keep at zero.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "scenes/test_track/test_track.h"

namespace {

void BM_TestTrackRide(benchmark::State& state) {
    ks::World world;
    world.LoadSceneNow(kickstand::kTestTrackScene, kickstand::BuildTestTrack);
    ks::Handle<kickstand::MyBike> bike = world.Find("rigid_bike")->GetComponent<kickstand::MyBike>();
    const float dt = 1.0f / 60.0f;
    world.Frame(dt);
    ks::Handle<kickstand::controlHub> hub = bike->Hub();  // found by the bike's creation hook
    for (int i = 0; i < 120; ++i) world.Frame(dt);        // settle, warm every cache
    const std::uint64_t before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        hub->Vertical = 0.9f;
        // Back to the start before the straight runs out, and up again after a fall.
        hub->restartBike = bike->crashed || bike->transform().position().z > 700.0f;
        hub->fullRestartBike = hub->restartBike;
        world.Frame(dt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.SetLabel("one headless frame of 1/60 s");
}
BENCHMARK(BM_TestTrackRide);

}  // namespace
