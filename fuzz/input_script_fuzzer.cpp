// The input-script parser: any bytes give a timeline in time order or errors naming the lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ks::Result<ks::InputScript> script = ks::InputScript::Parse(text, "fuzz.txt");
    if (!script) return 0;
    double last = 0.0;
    for (const ks::InputScript::Entry& e : script->entries()) {
        if (!(e.time >= last)) std::abort();
        last = e.time;
    }
    std::vector<ks::InputEvent> events;
    script->Poll(last, events);
    if (events.size() != script->entries().size()) std::abort();
    return 0;
}
