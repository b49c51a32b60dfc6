/*
 * Finds a free timestamped name, renames the main file to it, then takes the companions along. The
 * main file goes first: if it cannot be renamed, the companions are left untouched beside it.
 */
#include "engine/store/move_aside.h"

#include <array>
#include <ctime>
#include <string>

namespace ks {

namespace {

namespace fs = std::filesystem;

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

fs::path FreeName(const fs::path& file) {
    const std::string base = ".corrupt-" + UtcTimestamp();
    fs::path candidate = WithSuffix(file, base);
    std::error_code ec;
    // A rename would replace an existing file, so taken names are passed over. symlink_status does
    // not follow links, which makes a dangling link count as taken.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path target = FreeName(file);
    fs::rename(file, target, error);
    if (error) return std::nullopt;
    static constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
    for (const std::string_view suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        // If x.sqlite became x.sqlite.corrupt-T, x.sqlite-wal becomes x.sqlite.corrupt-T-wal,
        // where SQLite looks for the log of the moved file.
        fs::rename(companion, WithSuffix(target, suffix), ec);
        // A log left beside the fresh file would be replayed into it; deleting it is the lesser loss.
        if (ec) fs::remove(companion, ec);
    }
    return target;
}

}  // namespace ks
