/*
 * Packs pose samples into small steps per channel and undoes it, and wraps zlib for the tracks of
 * a replay. Packing and compressing are separate steps: a writer packs and then compresses, a
 * reader inflates and then unpacks. The unpacker runs the same sums backwards, so channel order,
 * the starting value 0 and the wrapping must agree on both sides.
 */
#include "replay/pose_track.h"

#include <zlib.h>

#include "replay/byte_io.h"

namespace kickstand {
namespace {

/// The short way from a to b round a full turn, in (-half turn, half turn].
std::int32_t AngleStep(std::int32_t from, std::int32_t to) {
    // The remainder keeps the sign of the difference and is less than a full turn, so one
    // correction is enough. If a turn had 360 units, 350 to 10 would give -340 and then +20.
    std::int32_t d = (to - from) % kFullTurnUnits;
    if (d > kFullTurnUnits / 2) d -= kFullTurnUnits;
    // With `<=`, exactly minus half a turn becomes plus half, so each turn has just one encoding
    // and the unpacker can refuse the other.
    if (d <= -kFullTurnUnits / 2) d += kFullTurnUnits;
    return d;
}

}  // namespace

void PackPoseTrack(std::span<const PoseSample> poses, std::vector<std::uint8_t>& out) {
    ByteWriter w(out);
    for (int c = 0; c < kPoseChannels; ++c) {
        // Each channel starts again from 0, so its first step carries the starting value itself.
        std::int32_t previous = 0;
        const bool angle = IsAngleChannel(c);
        for (const PoseSample& p : poses) {
            const std::int32_t value = p.v[c];
            // Differences of far-apart positions may overflow; they wrap and unwrap the same way.
            w.VarI32(angle ? AngleStep(previous, value)
                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                                       static_cast<std::uint32_t>(previous)));
            previous = value;
        }
    }
}

std::string UnpackPoseTrack(std::span<const std::uint8_t> bytes, std::uint32_t tickCount,
                            std::vector<PoseSample>& out) {
    // Allocates for every tick before a byte is read, so the caller must have bounded `tickCount`.
    out.assign(tickCount, PoseSample{});
    ByteReader r(bytes);
    for (int c = 0; c < kPoseChannels; ++c) {
        std::int32_t value = 0;
        const bool angle = IsAngleChannel(c);
        for (PoseSample& p : out) {
            std::int32_t step = 0;
            if (!r.VarI32(step)) return "the pose track ends in channel " + std::to_string(c + 1);
            if (angle) {
                // `AngleStep` never yields such a step, so the bytes didn't come from
                // `PackPoseTrack`.
                if (step <= -kFullTurnUnits / 2 || step > kFullTurnUnits / 2)
                    return "the pose track turns by more than half a turn in one tick";
                // The second remainder lifts negative sums. With 360 units, 10 and a step of -20
                // give -10, then 350. Angles thus come back from 0 up to just below a full turn.
                value = ((value + step) % kFullTurnUnits + kFullTurnUnits) % kFullTurnUnits;
            } else {
                value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                                  static_cast<std::uint32_t>(step));
            }
            p.v[c] = value;
        }
    }
    if (!r.atEnd())
        return "the pose track has " + std::to_string(r.remaining()) + " bytes after its last tick";
    return {};
}

bool Compress(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
    // zlib's upper bound for this input; `compress2` then sets `size` to the bytes really used,
    // and the buffer is cut to that.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out.resize(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

std::string Decompress(std::span<const std::uint8_t> in, std::size_t expectedSize,
                       std::vector<std::uint8_t>& out, std::string_view track) {
    out.resize(expectedSize);
    uLongf size = static_cast<uLongf>(expectedSize);
    uLong used = static_cast<uLong>(in.size());
    // `uncompress2` also reports how much input it consumed, so stray bytes after the zlib stream
    // are refused along with a wrong size.
    const int status = uncompress2(out.data(), &size, in.data(), &used);
    if (status != Z_OK || size != expectedSize || used != in.size())
        return "the " + std::string(track) + " does not inflate to its stated " +
               std::to_string(expectedSize) + " bytes";
    return {};
}

}  // namespace kickstand
