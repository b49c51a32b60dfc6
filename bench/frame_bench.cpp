// The cost of one frame of the loop itself.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

class Empty : public ks::Behaviour {
public:
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnGUI() override {}
};

// One frame (one physics tick) of 10,000 behaviours with empty hooks.
void BM_FrameEmptyComponents10k(benchmark::State& state) {
    ks::Log::SetStderrEnabled(false);
    ks::World world;
    world.LoadSceneNow("bench", [](ks::World& w) {
        for (int i = 0; i < 1000; ++i) {
            ks::GameObject& go = w.CreateObject("o" + std::to_string(i));
            for (int k = 0; k < 10; ++k) go.AddComponent<Empty>();
        }
    });
    for (int i = 0; i < 3; ++i) world.Frame(0.02f);  // Start runs, vectors reach their size
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Frame(0.02f);
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_FrameEmptyComponents10k)->Unit(benchmark::kMicrosecond);

}  // namespace
