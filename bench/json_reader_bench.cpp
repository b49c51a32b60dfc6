// Parsing and reading a data file the size of the mission table.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/json_file.h"

namespace {

using namespace ks;

// For i = 1 the entry has the name Meta1, timeToBeat 41.5 and reward 100, followed by four gates
// of three numbers.
std::string MissionTable() {
    std::string text = "{\"missions\": [\n";
    for (int i = 1; i <= 25; ++i) {
        text += "  {\"name\": \"Meta" + std::to_string(i) + "\", \"timeToBeat\": " + std::to_string(40 + i) +
                ".5, \"reward\": " + std::to_string(100 * i) +
                ", \"gates\": [[0, 0, 10], [4, 0, 30], [8, 1, 55], [2, 1, 80]]}";
        // JSON allows no comma after the last element, so entry 25 gets only a line break.
        text += i < 25 ? ",\n" : "\n";
    }
    return text + "]}\n";
}

void BM_JsonParseAndReadMissions(benchmark::State& st) {
    const std::string text = MissionTable();
    for (auto _ : st) {
        Result<nlohmann::json> doc = JsonFile::Parse(text, "missions.json");
        JsonReader r(*doc, "missions.json");
        float total = 0.0f;
        // Reads each field once: the first mission adds 41.5 + 100, and its gates add 10 + 34 + 64
        // + 83 = 191, making 332.5.
        for (const JsonReader& m : r.Array("missions")) {
            total += m.Number("timeToBeat", 60.0f) + static_cast<float>(m.Int("reward", 0));
            benchmark::DoNotOptimize(m.String("name"));
            for (const JsonReader& g : m.Array("gates"))
                for (const JsonReader& c : g.Elements()) total += c.AsNumber();
        }
        benchmark::DoNotOptimize(total);
    }
    // The same text is parsed in each iteration, so its size gives the throughput.
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndReadMissions);

}  // namespace
