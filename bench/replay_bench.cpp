// Replays: one physics tick of the run recorder (hub values and the bike's pose into the reserved
// buffer, no allocation), and decoding a 120 s replay file (both tracks inflated and unpacked).

#include <benchmark/benchmark.h>

#include <cmath>

#include "allocation_counter.h"
#include "bike/bike_rig.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "replay/replay_file.h"
#include "replay/run_recorder.h"

namespace {

void BM_RunRecorderTick(benchmark::State& state) {
    ks::World world;
    ks::Handle<kickstand::RunRecorder> recorder;
    world.LoadSceneNow("Bench", [&](ks::World& w) {
        recorder = &w.CreateObject("RunReplay").AddComponent<kickstand::RunRecorder>();
        ks::GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<ks::BoxCollider>().SetSize({1000.0f, 1.0f, 1000.0f});
        recorder->hub = &w.CreateObject("gameScenario").AddComponent<kickstand::controlHub>();
        recorder->bike = kickstand::BuildBikeRig(w, kickstand::LoadBikeTuning()).bike;
    });
    world.Frame(0.02f);
    kickstand::RunRecorder& r = *recorder;
    std::uint64_t allocations = 0;
    while (state.KeepRunningBatch(6000)) {
        // A 120 s run: begin (the buffer is reserved once), then 6000 ticks of inputs and poses.
        state.PauseTiming();
        r.Begin({.missionId = "1", .expectedSeconds = 120.0f});
        const std::uint64_t before = bench::AllocationCount();
        state.ResumeTiming();
        for (int tick = 0; tick < 6000; ++tick) {
            r.FixedUpdate();
            r.Update();
        }
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.SetLabel("per tick: hub values and root + wheel poses");
}
BENCHMARK(BM_RunRecorderTick);

/// A run like a ridden one: inputs that change every few ticks, a bike moving and wheels spinning.
kickstand::RunRecord SampleRun120s() {
    kickstand::RunRecord run;
    run.header.missionId = "1";
    std::uint32_t seed = 1;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    kickstand::TickInputs in;
    for (int t = 0; t < 6000; ++t) {
        // Steering and weight change nearly every tick, as the keyboard's ramped axes do.
        in.Horizontal = static_cast<float>(next() % 2001) / 1000.0f - 1.0f;
        if (t % 2 == 0) in.VerticalMassShift = static_cast<float>(next() % 21) / 10.0f - 1.0f;
        if (t % 20 == 0) in.Vertical = static_cast<float>(next() % 3) * 0.45f;
        run.inputs.push_back(in);
        const float s = static_cast<float>(t) * 0.02f;
        kickstand::PoseSample p;
        kickstand::StorePosition(p, kickstand::kRootPosition,
                                 {30.0f * std::sin(s / 9.0f), 1.0f + 0.3f * std::sin(s * 3.0f), 25.0f * s});
        kickstand::StorePosition(p, kickstand::kFrontWheelPosition,
                                 {0.0f, -0.4f + 0.05f * std::sin(s * 7.0f), 0.7f});
        kickstand::StoreRotation(p, kickstand::kRootAngles, ks::Quaternion::Euler(2.0f, 10.0f * s, 5.0f));
        kickstand::StoreRotation(p, kickstand::kFrontWheelAngles,
                                 ks::Quaternion::Euler(std::fmod(2800.0f * s, 360.0f), 3.0f, 0.0f));
        kickstand::StoreRotation(p, kickstand::kRearWheelAngles,
                                 ks::Quaternion::Euler(std::fmod(2800.0f * s, 360.0f), 0.0f, 0.0f));
        run.poses.push_back(p);
    }
    return run;
}

void BM_ReplayDecode120s(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = kickstand::EncodeReplay(SampleRun120s());
    kickstand::RunRecord out;
    for (auto _ : state) {
        const std::string error = kickstand::DecodeReplay(bytes, {}, out);
        if (!error.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(out.poses.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReplayDecode120s)->Unit(benchmark::kMillisecond);

}  // namespace
