// The cost of sound: one frame of the audio system with many playing sources, and synthesising
// the bike's clips (done once when a level is built).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bike/sound/bike_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// What the engine sound does every frame: pitch and volume follow the revs.
class Revving : public ks::Behaviour {
public:
    ks::AudioSource* source = nullptr;
    float phase = 0.0f;
    void Update() override {
        phase += 0.01f;
        if (phase > 1.0f) phase -= 1.0f;
        source->pitch = 1.0f + phase;
        source->volume = 1.0f - phase;
    }
};

// 64 looping sources, their pitch and volume changed every frame, on the silent back end.
void BM_AudioFrame64Sources(benchmark::State& state) {
    ks::Log::SetStderrEnabled(false);
    ks::World world;
    ks::AudioSettings settings;
    settings.backend = ks::AudioBackend::Silent;
    world.AddSystem<ks::AudioSystem>(settings);
    const ks::AudioClipPtr loop = ks::bike::SharedBikeSounds().idle;
    world.LoadSceneNow("bench", [&](ks::World& w) {
        for (int i = 0; i < 64; ++i) {
            ks::GameObject& go = w.CreateObject("bike" + std::to_string(i));
            auto& source = go.AddComponent<ks::AudioSource>();
            source.clip = loop;
            source.loop = true;
            go.AddComponent<Revving>().source = &source;
        }
    });
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_AudioFrame64Sources)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseBikeSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ks::bike::MakeBikeSounds());
}
BENCHMARK(BM_SynthesiseBikeSounds)->Unit(benchmark::kMillisecond);

}  // namespace
