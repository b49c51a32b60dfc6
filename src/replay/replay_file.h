#pragma once
// The .ksreplay file: a run as a small versioned file (layout in docs/replay-format.md). Reading
// checks every length and count against the bytes there are before it allocates, and refuses a
// short, corrupt, wrong-version or other-tuning file with one line that names the file and the fault.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "replay/run_record.h"

namespace kickstand {

inline constexpr std::string_view kReplayMagic = "KSREPLAY";
inline constexpr std::uint16_t kReplayFormatVersion = 1;
inline constexpr std::string_view kReplayExtension = ".ksreplay";
/// The longest run a file may hold (two hours at 50 ticks a second); longer claims are refused.
inline constexpr std::uint32_t kMostReplayTicks = 360000;

/// What the reader must find for the file to be played here.
struct ReplayExpectations {
    /// This game's tuning digest; empty accepts any (a tool that only looks at the file).
    std::optional<std::uint64_t> tuningDigest;
};

/// The file's bytes.
std::vector<std::uint8_t> EncodeReplay(const RunRecord& record);

/// Decodes the bytes of a file; on failure, what is wrong with them (without the file's name).
std::string DecodeReplay(std::span<const std::uint8_t> bytes, const ReplayExpectations& expect,
                         RunRecord& out);

/// Reads and decodes a file. The failure's message is the whole log line: "Replay \"<file>\" refused: …".
ks::Result<RunRecord> ReadReplayFile(const std::filesystem::path& file,
                                     const ReplayExpectations& expect = {});

/// Writes the file whole or not at all: to "<file>.tmp" first, every write and close checked, then
/// renamed over `file` (its folder is created). `beforeRename` runs between the two (crash tests).
/// Returns the log line of what went wrong, empty on success.
std::string WriteReplayFile(const std::filesystem::path& file, const RunRecord& record,
                            const std::function<void()>& beforeRename = {});

/// Letters, digits, '-' and '_', 1 to 32 of them: a mission id that can name a file.
bool IsFileSafeMissionId(std::string_view id);

}  // namespace kickstand
