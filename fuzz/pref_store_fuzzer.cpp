// The preference store opening a mutated file: whatever the bytes, it opens (moving a bad file aside
// or running from memory), reads, writes and flushes without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/pref_store.h"
#include "fuzz_support.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ks-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::filesystem::path file = Folder() / "prefs.sqlite";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        ks::PrefStore store(file);
        const int coins = store.GetInt("coins", 7);
        (void)store.GetFloat("best", 1.0f);
        (void)store.GetString("name", "x");
        store.SetInt("coins", coins + 1);
        store.SetString("Meta1º", "done");
        store.DeleteKey("best");
        (void)store.Flush();
    }
    ks::PrefStore again(file);
    (void)again.GetInt("coins");
    return 0;
}
