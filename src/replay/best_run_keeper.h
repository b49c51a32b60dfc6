#pragma once
// The best passing run of each mission, kept as "replays/best-<id>.ksreplay" in the data folder. A
// run replaces it only when it passed and was faster; the file is written whole or not at all. A best
// file that cannot be read (corrupt, another format or tuning) is moved aside, logged, and counts as
// no best.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "replay/run_record.h"

namespace kickstand {

class BestRunKeeper {
public:
    /// `tuningDigest`: this game's; a best of another digest is moved aside.
    BestRunKeeper(std::filesystem::path dataDirectory, std::uint64_t tuningDigest);

    /// The file of a mission's best run (whether or not it exists).
    std::filesystem::path FileFor(std::string_view missionId) const;

    /// The best run of this mission, if one is kept and readable.
    std::optional<RunRecord> Best(std::string_view missionId) const;

    /// Keeps this run if it passed and beat the kept best; true when it was written. `beforeRename`
    /// runs between writing and renaming (crash tests).
    bool Offer(const RunRecord& run, const std::function<void()>& beforeRename = {}) const;

private:
    std::filesystem::path folder_;
    std::uint64_t tuningDigest_;
};

/// Renames a file to "<name>.corrupt-<UTC time>" beside it ("-2", "-3"… when taken); the new path,
/// or nothing when it could not be moved.
std::optional<std::filesystem::path> MoveReplayAside(const std::filesystem::path& file);

}  // namespace kickstand
