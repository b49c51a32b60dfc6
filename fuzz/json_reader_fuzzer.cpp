// The JSON reader: any bytes parse to a document or a failure naming the place, and a reader walking
// the document the way loaders do never throws or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/json_file.h"
#include "fuzz_support.h"

namespace {

void Walk(const ks::JsonReader& r, int depth) {
    if (depth > 8) return;
    const nlohmann::json& node = r.node();
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            (void)r.Number(key, 1.0f);
            (void)r.NumberIn(key, 0.5f, 0.0f, 1.0f);
            (void)r.Int(key, 2);
            (void)r.Bool(key, false);
            (void)r.String(key, "x");
            if (value.is_object()) Walk(r.Object(key), depth + 1);
            for (const ks::JsonReader& e : r.ArrayOrEmpty(key)) Walk(e, depth + 1);
        }
    } else if (node.is_array()) {
        for (const ks::JsonReader& e : r.Elements()) Walk(e, depth + 1);
    } else {
        (void)r.AsNumber();
        (void)r.AsNumberIn(-1.0f, 1.0f, 0.0f);
        (void)r.AsInt();
        (void)r.AsString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, "fuzz.json");
    if (!doc) return 0;
    const ks::JsonReader reader(*doc, "fuzz.json");
    Walk(reader, 0);
    return 0;
}
