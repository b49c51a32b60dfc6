// A replay file's bytes: decoded into a run or refused with a reason, and a decoded run encodes again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ks::fuzz::QuietLog();
    kickstand::RunRecord record;
    const std::string problem =
        kickstand::DecodeReplay(std::span<const std::uint8_t>(data, size), {}, record);
    if (problem.empty()) (void)kickstand::EncodeReplay(record);
    return 0;
}
