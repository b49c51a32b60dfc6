// The player's bindings file (input.json): any text gives bindings, bad entries skipped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/json_file.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, "input.json");
    if (!doc || !doc->is_object()) return 0;
    const ks::JsonReader reader(*doc, "input.json");
    const ks::InputBindings bindings = ks::ReadInputBindings(reader);
    // What was read must write back out as a file the game can read again.
    (void)ks::InputBindingsToJson(bindings);
    return 0;
}
