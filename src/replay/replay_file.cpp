/*
 * Encodes a run record as one checksummed block of bytes, decodes and checks such a block, and
 * moves both to and from disk. The layout is magic, version, header length, header, input track,
 * pose track and CRC, and encoder and decoder must walk it in the same order. Decoding goes from
 * cheap checks to costly ones: structure and checksum first, then the claimed sizes, and only then
 * inflating. Errors travel as texts, empty meaning success, and the file functions put the path in
 * front.
 */
#include "replay/replay_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "replay/byte_io.h"
#include "replay/input_track.h"
#include "replay/pose_track.h"

namespace kickstand {
namespace {

/// Header bytes when both texts are empty.
constexpr std::size_t kSmallestHeader = 1 + 1 + 4 + 8 + 3 * 4 + 4 * 4 + 4 + 4 + 1 + 4 + 4;
constexpr std::size_t kPreambleSize = 8 + 2 + 2;

// zlib's CRC-32, started from 0; the writer and the reader both use it over everything before the
// checksum field.
std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

bool Finite(ks::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Zero-padded to 16 digits, so 255 reads 00000000000000ff; with the closing null that takes 17 of
// the 19 chars.
std::string Hex(std::uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// `have` is what was left at the failed read. A failed fixed-size or `Bytes` read doesn't advance
// the reader, so callers can pass `remaining()` afterwards.
std::string CutShort(std::string_view where, std::size_t need, std::size_t have) {
    return "the file is cut short in the " + std::string(where) + " (" + std::to_string(need) +
           " bytes needed, " + std::to_string(have) + " there)";
}

// The reads must follow the order in which `EncodeReplay` writes the fields. On failure `h` may be
// half filled, which is why the caller passes a record of its own and not the final output.
std::string ReadHeader(std::span<const std::uint8_t> bytes, RunHeader& h, std::uint32_t& ticks) {
    ByteReader r(bytes);
    std::uint8_t passed = 0;
    if (!r.Str8(h.gameVersion) || !r.Str8(h.missionId) || !r.I32(h.bikeIndex) || !r.U64(h.tuningDigest) ||
        !r.F32(h.startPosition.x) || !r.F32(h.startPosition.y) || !r.F32(h.startPosition.z) ||
        !r.F32(h.startRotation.x) || !r.F32(h.startRotation.y) || !r.F32(h.startRotation.z) ||
        !r.F32(h.startRotation.w) || !r.F32(h.physicsStep) || !r.F32(h.runTime) || !r.U8(passed) ||
        !r.U32(ticks) || !r.U32(h.startLineTick))
        return "its header is shorter than its fields";
    // Longer headers are refused too, so adding a field needs a new format version.
    if (!r.atEnd()) return "its header has " + std::to_string(r.remaining()) + " bytes after its fields";
    h.passed = passed != 0;
    if (passed > 1) return "its header's pass flag is " + std::to_string(passed);
    if (!IsFileSafeMissionId(h.missionId))
        return "its mission id \"" + h.missionId + "\" is not a mission id";
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(h.physicsStep > 0.0f && h.physicsStep <= 1.0f))
        return "its physics step " + std::to_string(h.physicsStep) + " s is not a step";
    if (!(std::isfinite(h.runTime) && h.runTime >= 0.0f)) return "its run time is not a time";
    const ks::Quaternion q = h.startRotation;
    if (!Finite(h.startPosition) || !Finite({q.x, q.y, q.z}) || !std::isfinite(q.w))
        return "its start pose is not a pose";
    // This bounds the memory that the track decoders later reserve by tick count.
    if (ticks > kMostReplayTicks)
        return "it claims " + std::to_string(ticks) + " ticks, more than the " +
               std::to_string(kMostReplayTicks) + " a run may have";
    // Equal to `ticks` is allowed, one past the last tick's index.
    if (h.startLineTick > ticks)
        return "its starting line lies at tick " + std::to_string(h.startLineTick) +
               ", after its last tick " + std::to_string(ticks);
    return {};
}

}  // namespace

// The id becomes part of a file name, so dots, slashes and spaces are out. The ranges are spelled
// out to keep the test independent of the locale. Reading and writing both apply it.
bool IsFileSafeMissionId(std::string_view id) {
    if (id.empty() || id.size() > 32) return false;
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Builds the whole file in memory. The lengths that come before their data are either filled in
// afterwards (header) or known because the data is made first (tracks).
std::vector<std::uint8_t> EncodeReplay(const RunRecord& record) {
    const RunHeader& h = record.header;
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.Bytes({reinterpret_cast<const std::uint8_t*>(kReplayMagic.data()), kReplayMagic.size()});
    w.U16(kReplayFormatVersion);
    const std::size_t headerLengthAt = w.size();
    // Holds the place of the header length, which is known only once both texts are written.
    w.U16(0);
    const std::size_t headerStart = w.size();
    w.Str8(h.gameVersion);
    w.Str8(h.missionId);
    w.I32(h.bikeIndex);
    w.U64(h.tuningDigest);
    for (const float f : {h.startPosition.x, h.startPosition.y, h.startPosition.z, h.startRotation.x,
                          h.startRotation.y, h.startRotation.z, h.startRotation.w, h.physicsStep, h.runTime})
        w.F32(f);
    w.U8(h.passed ? 1 : 0);
    w.U32(static_cast<std::uint32_t>(record.ticks()));
    w.U32(h.startLineTick);
    // Fits in 16 bits: the fixed fields and two length bytes take 59 bytes and each text at most
    // 255, so 569 at most.
    const auto headerLength = static_cast<std::uint16_t>(w.size() - headerStart);
    // Low byte first, as `U16` writes it: 300 becomes 44, 1. `PatchU32` would not do here, since
    // its four bytes would run over the start of the header.
    out[headerLengthAt] = static_cast<std::uint8_t>(headerLength);
    out[headerLengthAt + 1] = static_cast<std::uint8_t>(headerLength >> 8);

    // Both tracks: counts, the raw length, the compressed length, the compressed bytes.
    auto track = [&](std::uint32_t count, const std::vector<std::uint8_t>& raw) {
        std::vector<std::uint8_t> packed;
        if (!Compress(raw, packed)) packed.clear();
        // The count means runs for the inputs and ticks for the poses.
        w.U32(count);
        w.U32(static_cast<std::uint32_t>(raw.size()));
        w.U32(static_cast<std::uint32_t>(packed.size()));
        w.Bytes(packed);
    };
    std::vector<std::uint8_t> inputs;
    const std::uint32_t runs = EncodeInputTrack(record.inputs, inputs);
    track(runs, inputs);
    std::vector<std::uint8_t> poses;
    PackPoseTrack(record.poses, poses);
    track(static_cast<std::uint32_t>(record.ticks()), poses);
    // The checksum is computed before `U32` appends it, so it covers all bytes up to its own
    // field.
    w.U32(Crc(out));
    return out;
}

// Returns the first fault found. `out` is assigned only at the very end, so a refused file leaves
// the caller's record as it was.
std::string DecodeReplay(std::span<const std::uint8_t> bytes, const ReplayExpectations& expect,
                         RunRecord& out) {
    if (bytes.empty()) return "the file is empty";
    ByteReader r(bytes);
    std::span<const std::uint8_t> magic;
    if (!r.Bytes(kReplayMagic.size(), magic)) return CutShort("magic", kReplayMagic.size(), bytes.size());
    if (std::memcmp(magic.data(), kReplayMagic.data(), kReplayMagic.size()) != 0)
        return "it does not start with \"KSREPLAY\": not a replay file";
    std::uint16_t version = 0, headerLength = 0;
    if (!r.U16(version)) return CutShort("format version", 2, r.remaining());
    // Comes before anything laid out by the version is read, so a file of another format is named
    // as such and not as damaged.
    if (version != kReplayFormatVersion)
        return "its format version is " + std::to_string(version) + ", this game reads version " +
               std::to_string(kReplayFormatVersion);
    if (!r.U16(headerLength)) return CutShort("header length", 2, r.remaining());
    if (headerLength < kSmallestHeader)
        return "its header length " + std::to_string(headerLength) + " is below the " +
               std::to_string(kSmallestHeader) + " bytes of its fields";
    std::span<const std::uint8_t> headerBytes;
    if (!r.Bytes(headerLength, headerBytes)) return CutShort("header", headerLength, r.remaining());

    RunRecord record;
    std::uint32_t ticks = 0;
    if (std::string e = ReadHeader(headerBytes, record.header, ticks); !e.empty()) return e;

    struct Track {
        std::uint32_t count = 0, rawLength = 0, packedLength = 0;
        // A view into `bytes`, not a copy; it holds only as long as the caller's buffer.
        std::span<const std::uint8_t> packed;
    };
    Track inputs, poses;
    for (auto [track, name] : {std::pair{&inputs, "input track"}, std::pair{&poses, "pose track"}}) {
        const std::string counts = std::string(name) + "'s counts";
        if (!r.U32(track->count) || !r.U32(track->rawLength) || !r.U32(track->packedLength))
            return CutShort(counts, 12, r.remaining());
        // The packed length is tested against the bytes really there, so a wrong one can't reach
        // past the end.
        if (!r.Bytes(track->packedLength, track->packed))
            return CutShort(name, track->packedLength, r.remaining());
    }
    std::uint32_t crc = 0;
    // Taken before the checksum is read, so that the sum covers exactly the bytes in front of it.
    const std::size_t crcAt = r.position();
    if (!r.U32(crc)) return CutShort("checksum", 4, r.remaining());
    if (!r.atEnd()) return "it has " + std::to_string(r.remaining()) + " stray bytes after its checksum";
    if (crc != Crc(bytes.first(crcAt))) return "its checksum does not match: the file is corrupt";

    // Without an expected digest, a record of any tuning is accepted. Coming after the checksum, a
    // mismatch points to other data and not to a damaged digest.
    if (expect.tuningDigest && *expect.tuningDigest != record.header.tuningDigest)
        return "it was recorded with other bike or level data (tuning digest " +
               Hex(record.header.tuningDigest) + ", this game " + Hex(*expect.tuningDigest) + ")";

    // The tick count is stored twice, in the header and with the pose track, and the two must
    // agree.
    if (poses.count != ticks)
        return "its pose track holds " + std::to_string(poses.count) + " ticks, its header " +
               std::to_string(ticks);
    // zlib inflates at most ~1032 times; every tick takes at least one byte per channel.
    for (auto [track, name] : {std::pair{&inputs, "input track"}, std::pair{&poses, "pose track"}})
        if (track->rawLength > static_cast<std::uint64_t>(track->packedLength) * kMostInflation + 64)
            return "its " + std::string(name) + " claims " + std::to_string(track->rawLength) +
                   " bytes from " + std::to_string(track->packedLength) + " compressed";
    // Each step is a variable-length number of 1 to 5 bytes, so ten ticks need 10 to 50 bytes per
    // channel. The products are taken in 64 bits so that they can't wrap.
    if (static_cast<std::uint64_t>(ticks) * kPoseChannels > poses.rawLength ||
        poses.rawLength > static_cast<std::uint64_t>(ticks) * kPoseChannels * 5)
        return "its pose track's " + std::to_string(poses.rawLength) + " bytes cannot hold " +
               std::to_string(ticks) + " ticks";
    // `DecodeInputTrack` tests this again on the real bytes; here it spares inflating a track that
    // can't be right.
    if (inputs.count > inputs.rawLength / kSmallestInputRun)
        return "its input track claims " + std::to_string(inputs.count) + " runs in " +
               std::to_string(inputs.rawLength) + " bytes";

    // One buffer serves both tracks, so the inputs must be decoded before the poses are inflated
    // over them.
    std::vector<std::uint8_t> raw;
    if (std::string e = Decompress(inputs.packed, inputs.rawLength, raw, "input track"); !e.empty()) return e;
    if (std::string e = DecodeInputTrack(raw, inputs.count, ticks, record.inputs); !e.empty()) return e;
    if (std::string e = Decompress(poses.packed, poses.rawLength, raw, "pose track"); !e.empty()) return e;
    if (std::string e = UnpackPoseTrack(raw, ticks, record.poses); !e.empty()) return e;
    out = std::move(record);
    return {};
}

// Every failure, from a missing file to a bad track, comes back as one text that starts with the
// path.
ks::Result<RunRecord> ReadReplayFile(const std::filesystem::path& file, const ReplayExpectations& expect) {
    const std::string prefix = "Replay \"" + file.string() + "\" refused: ";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return ks::Failure{prefix + "it cannot be read (" + ec.message() + ")"};
    // The largest file a run of the longest length could make, with room to spare.
    constexpr std::uintmax_t kLargestFile = 64ull << 20;
    // Tested before reading, so an oversized file is never loaded into memory.
    if (size > kLargestFile)
        return ks::Failure{prefix + "it is " + std::to_string(size) + " bytes, larger than any replay"};
    ks::Result<std::string> text = ks::ReadFile(file);
    if (!text) return ks::Failure{prefix + text.error()};
    const std::string& s = *text;
    RunRecord record;
    const std::string error =
        DecodeReplay({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}, expect, record);
    if (!error.empty()) return ks::Failure{prefix + error};
    return record;
}

// Writes a temporary file beside the target, syncs it and renames it over the target. Until the
// rename the old file is untouched, and each failure after the temporary is opened tries to remove
// it.
std::string WriteReplayFile(const std::filesystem::path& file, const RunRecord& record,
                            const std::function<void()>& beforeRename) {
    const std::string prefix = "Replay \"" + file.string() + "\" not written: ";
    // `ReadHeader` refuses such an id, so the file could be written but never read back.
    if (!IsFileSafeMissionId(record.header.missionId))
        return prefix + "the mission id \"" + record.header.missionId + "\" is not a mission id";
    std::error_code ec;
    // May make several levels, and an existing folder is no error. A bare file name has no parent
    // and leaves `ec` clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return prefix + "its folder cannot be made (" + ec.message() + ")";

    const std::vector<std::uint8_t> bytes = EncodeReplay(record);
    // In the same folder as the target, since a rename can't cross file systems.
    const std::filesystem::path temporary = file.string() + ".tmp";
    // `O_TRUNC` empties a temporary left by an interrupted write, so none of its old bytes remain
    // after the new ones.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return prefix + "\"" + temporary.string() + "\" cannot be opened (" + std::strerror(errno) + ")";
    std::size_t written = 0;
    while (written < bytes.size()) {
        // One call may take only part of the bytes; the loop goes on from `written`. A call
        // interrupted by a signal before it wrote anything is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Copied first, because closing and removing may change `errno`.
            const std::string why = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(temporary, ec);
            return prefix + "writing failed (" + why + ")";
        }
        written += static_cast<std::size_t>(n);
    }
    // On disk before the rename, so a crash leaves the old file or the whole new one.
    const bool synced = ::fsync(fd) == 0;
    // Saved before `close`, which can set `errno` itself; the descriptor is closed whether or not
    // the sync worked.
    const std::string syncError = synced ? std::string() : std::strerror(errno);
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        // The sync error wins when both calls fail, being the earlier one.
        const std::string why = synced ? std::strerror(errno) : syncError;
        std::filesystem::remove(temporary, ec);
        return prefix + "saving failed (" + why + ")";
    }
    // At this point the temporary is complete and synced while the target still has its old
    // content.
    if (beforeRename) beforeRename();
    // On POSIX this replaces an existing target in one step, so a reader finds either the old file
    // or the new one.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // Taken before the cleanup, which reuses `ec` and would overwrite the reason.
        const std::string why = ec.message();
        std::filesystem::remove(temporary, ec);
        return prefix + "renaming into place failed (" + why + ")";
    }
    return {};
}

}  // namespace kickstand
