/*
 * Keeps one replay file per mission, holding its fastest passed run. Offer asks Best for the
 * current record and writes only a faster run. Best tries to move a file it refuses out of the
 * way, which keeps that file for inspection while the next accepted run takes its name.
 */
#include "replay/best_run_keeper.h"

#include <ctime>

#include "engine/core/log.h"
#include "replay/replay_file.h"

namespace kickstand {

std::optional<std::filesystem::path> MoveReplayAside(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::error_code ec;
    // The stamp is exact only to the second, so another file set aside within that second gets
    // "-2", and so on up to "-99" before giving up.
    for (int n = 1; n < 100; ++n) {
        const std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        // On POSIX, rename replaces an existing file, so a taken name is skipped to keep the
        // earlier one.
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

BestRunKeeper::BestRunKeeper(std::filesystem::path dataDirectory, std::uint64_t tuningDigest)
    : folder_(std::move(dataDirectory) / "replays"), tuningDigest_(tuningDigest) {}

std::filesystem::path BestRunKeeper::FileFor(std::string_view missionId) const {
    return folder_ / ("best-" + std::string(missionId) + std::string(kReplayExtension));
}

std::optional<RunRecord> BestRunKeeper::Best(std::string_view missionId) const {
    // The id becomes part of a file name, so it is checked before FileFor builds the path.
    if (!IsFileSafeMissionId(missionId)) return std::nullopt;
    const std::filesystem::path file = FileFor(missionId);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    ks::Result<RunRecord> best = ReadReplayFile(file, {.tuningDigest = tuningDigest_});
    // A readable file is still refused when its header names another mission, as after a replay
    // was copied under the wrong name.
    if (best && best->header.missionId == missionId) return std::move(best).value();
    const std::string why =
        best ? "Replay \"" + file.string() + "\" refused: it holds mission " + best->header.missionId
             : best.error();
    if (const auto aside = MoveReplayAside(file))
        ks::Log::Warning(why + "; moved aside to \"" + aside->filename().string() + "\"");
    else
        ks::Log::Warning(why + "; it could not be moved aside");
    return std::nullopt;
}

bool BestRunKeeper::Offer(const RunRecord& run, const std::function<void()>& beforeRename) const {
    const RunHeader& h = run.header;
    if (!h.passed || !IsFileSafeMissionId(h.missionId)) return false;
    // A tie keeps the older run: a stored 42.5 gives way to 42.4 but not to 42.5. Without a usable
    // record, the run goes on to be written.
    if (const std::optional<RunRecord> best = Best(h.missionId); best && best->header.runTime <= h.runTime)
        return false;
    const std::string error = WriteReplayFile(FileFor(h.missionId), run, beforeRename);
    if (!error.empty()) {
        ks::Log::Warning(error);
        return false;
    }
    return true;
}

}  // namespace kickstand
