#pragma once
// The pose track of a replay file: per channel (see PoseChannel), the change from the tick before
// as a small signed number (angles taken the short way round), channel after channel, the whole
// compressed with zlib. Quantised values change little from tick to tick, so this packs tightly.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "replay/run_record.h"

namespace kickstand {

/// The uncompressed bytes of the track (before zlib).
void PackPoseTrack(std::span<const PoseSample> poses, std::vector<std::uint8_t>& out);
/// Unpacks `tickCount` samples from uncompressed bytes; returns what is wrong (empty on success).
std::string UnpackPoseTrack(std::span<const std::uint8_t> bytes, std::uint32_t tickCount,
                            std::vector<PoseSample>& out);

/// zlib at its best compression; false when zlib fails.
bool Compress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);
/// Inflates into exactly `expectedSize` bytes; returns what is wrong with `track` (empty on success).
std::string Decompress(std::span<const std::uint8_t> in, std::size_t expectedSize,
                       std::vector<std::uint8_t>& out, std::string_view track);

/// The largest ratio of inflated to deflated size zlib can produce (about 1032:1), plus slack.
inline constexpr std::size_t kMostInflation = 1040;

}  // namespace kickstand
