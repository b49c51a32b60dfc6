#pragma once
// The input track of a replay file: the hub values of every tick, run-length encoded. A run is a
// count of ticks that read the same values, a byte saying which values changed from the run before,
// then those of the four axes (raw floats) and the byte of flags. The file compresses it with zlib.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replay/run_record.h"

namespace kickstand {

/// Bytes of the smallest run: a one-byte count and the byte of changes.
inline constexpr std::size_t kSmallestInputRun = 2;

/// Appends the runs of `inputs` to `out`; returns how many runs were written.
std::uint32_t EncodeInputTrack(std::span<const TickInputs> inputs, std::vector<std::uint8_t>& out);

/// Decodes `runCount` runs that must make exactly `tickCount` ticks and fill `bytes`; on failure
/// returns what is wrong (empty on success). `out` is replaced.
std::string DecodeInputTrack(std::span<const std::uint8_t> bytes, std::uint32_t runCount,
                             std::uint32_t tickCount, std::vector<TickInputs>& out);

}  // namespace kickstand
