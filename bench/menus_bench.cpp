// One frame of a riding scene's language switch: MagicLanguages1 keeping 140 English objects shown and
// 139 Spanish ones hidden (or the reverse). Its budget is 10 µs, with no allocation.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/core/world.h"
#include "menus/magic_languages.h"

namespace {

using namespace ks;

void BM_LanguageSwitchFrame(benchmark::State& st) {
    World world;
    kickstand::MagicLanguages1* switcher = nullptr;
    world.LoadSceneNow("Bench", [&](World& w) {
        switcher = &w.CreateObject("Languages").AddComponent<kickstand::MagicLanguages1>();
        for (int i = 0; i < kickstand::MagicLanguages1::kPairs; ++i) {
            switcher->TextING[static_cast<std::size_t>(i)] = &w.CreateObject("TextING" + std::to_string(i));
            if (i != kickstand::MagicLanguages1::kMissingSpanish)
                switcher->TextESP[static_cast<std::size_t>(i)] =
                    &w.CreateObject("TextESP" + std::to_string(i));
        }
    });
    switcher->langaugeINT = static_cast<int32_t>(st.range(0));
    switcher->Update();
    long long frames = 0;
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : st) {
        switcher->Update();
        ++frames;
    }
    st.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames));
}
BENCHMARK(BM_LanguageSwitchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
