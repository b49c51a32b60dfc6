// The City's traffic, headless: one physics tick's worth of the traffic rule and the 40 cars'
// CarEngine ticks with every ray they cast, without the physics step (the cars stand where an
// earlier minute of driving left them). Reports heap allocations per tick, which should be zero.
// And one whole headless frame of the City, for the scene's share of a frame.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "scenes/city/city.h"
#include "scenes/city/city_traffic.h"
#include "world/car_engine.h"

namespace {

void BM_CityTrafficTick(benchmark::State& state) {
    ks::World world;
    world.LoadSceneNow(kickstand::kCityScene, kickstand::BuildCity);
    for (int i = 0; i < 3000; ++i) world.Frame(0.02f);  // a minute of traffic: queues, turns, lights
    kickstand::CityTrafficRule& rule = *world.FindObjectOfType<kickstand::CityTrafficRule>();
    ks::TimeState& time = world.time();
    time.inFixedTimeStep = true;
    time.deltaTime = time.fixedDeltaTime;
    const std::uint64_t before = bench::AllocationCount();
    long long ticks = 0;
    for (auto _ : state) {
        // Without the physics step nothing moves: keep the stuck timers from sending cars home.
        for (kickstand::CityTrafficRule::Car& car : rule.cars) car.stuck = 0.0f;
        rule.FixedUpdate();
        for (const kickstand::CityTrafficRule::Car& car : rule.cars) car.engine->FixedUpdate();
        ++ticks;
    }
    time.inFixedTimeStep = false;
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(ticks);
    state.counters["cars"] = static_cast<double>(rule.cars.size());
    state.SetLabel("traffic rule + 40 CarEngine ticks, rays included, no physics step");
}
BENCHMARK(BM_CityTrafficTick);

void BM_CityFrame(benchmark::State& state) {
    ks::World world;
    world.LoadSceneNow(kickstand::kCityScene, kickstand::BuildCity);
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) world.Frame(dt);
    const std::uint64_t before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        world.Frame(dt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.SetLabel("one headless frame of 1/60 s");
}
BENCHMARK(BM_CityFrame);

}  // namespace
