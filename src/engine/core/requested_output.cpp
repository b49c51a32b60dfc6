/*
 * Keeps one process-wide list of paths that could not be written, which Failed fills, AnyFailed
 * checks and Reset empties.
 */
#include "engine/core/requested_output.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ks::RequestedOutput {

namespace {
std::vector<std::filesystem::path>& FailedPaths() {
    static std::vector<std::filesystem::path> paths;
    return paths;
}
}  // namespace

void Failed(std::string_view what, const std::filesystem::path& path, std::string_view reason) {
    std::vector<std::filesystem::path>& paths = FailedPaths();
    // Paths compare by spelling, so "a.png" and "./a.png" are logged separately; a repeat is
    // dropped even with a new reason.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
    paths.push_back(path);
    Log::Error(std::string(what) + ": cannot write " + path.string() + " (" + std::string(reason) + ")");
}

bool AnyFailed() {
    return !FailedPaths().empty();
}

void Reset() {
    FailedPaths().clear();
}

}  // namespace ks::RequestedOutput
