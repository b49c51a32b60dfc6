// The rider's animator file (rider.json): any text gives a usable controller with a base layer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/animator_controller_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto controller = ks::ParseAnimatorController(text, "rider.json");
    if (!controller || controller->layers().empty()) std::abort();
    return 0;
}
