// The preference store: Set and Get work on memory only (the game calls them every frame); Flush is the
// one transaction that reaches the file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/prefs.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "ks-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path file() const { return path_ / "prefs.sqlite"; }
    // Total bytes of the store's files, to show a loop wrote nothing.
    std::uintmax_t Bytes() const {
        std::uintmax_t total = 0;
        for (const char* suffix : {"", "-wal"}) {
            std::error_code ec;
            const auto size = fs::file_size(file().string() + suffix, ec);
            if (!ec) total += size;
        }
        return total;
    }

private:
    fs::path path_;
};

constexpr int kKeys = 64;

// Keys shaped like the game's ("Meta1º" ... "Meta64º").
std::array<std::string, kKeys> Keys() {
    std::array<std::string, kKeys> keys;
    for (int i = 0; i < kKeys; ++i) keys[i] = "Meta" + std::to_string(i + 1) + "º";
    return keys;
}

// Through the game's static calls on a file-backed store whose keys already exist.
void BM_PrefsSetInt(benchmark::State& state) {
    BenchFolder folder;
    ks::PrefStore store(folder.file());
    const ks::ActivePrefsScope active(store);
    const auto keys = Keys();
    for (const auto& key : keys) store.SetInt(key, 0);
    store.Flush();
    const std::uintmax_t before = folder.Bytes();
    int i = 0;
    for (auto _ : state) {
        ks::Prefs::SetInt(keys[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
    if (folder.Bytes() != before) state.SkipWithError("SetInt reached the disk");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    ks::PrefStore store = ks::PrefStore::InMemory();
    const ks::ActivePrefsScope active(store);
    const auto keys = Keys();
    for (const auto& key : keys) store.SetInt(key, 1);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ks::Prefs::GetInt(keys[static_cast<std::size_t>(i % kKeys)]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt);

// One flush of `range(0)` changed keys to the file: the cost the one-second rule pays at most once a second.
void BM_PrefsFlush(benchmark::State& state) {
    BenchFolder folder;
    ks::PrefStore store(folder.file());
    std::vector<std::string> keys;
    for (int k = 0; k < state.range(0); ++k) keys.push_back("Meta" + std::to_string(k + 1) + "º");
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) store.SetInt(key, round);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_PrefsFlush)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
