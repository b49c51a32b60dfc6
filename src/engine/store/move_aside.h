#pragma once
// Moving an unusable saved-state file out of the way, so a fresh one can take its place while the old
// bytes stay on disk for anyone who wants to inspect or recover them.

#include <filesystem>
#include <optional>

namespace ks {

/// Renames `file` to "<name>.corrupt-<UTC timestamp>" in the same folder (adding "-2", "-3", ... if that
/// name is taken), and SQLite's companion files ("-wal", "-shm", "-journal") with it, so a stale log is
/// never replayed into the fresh file. Returns the new path, or nothing (with `error` set) if the main
/// file could not be renamed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace ks
