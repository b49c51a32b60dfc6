#include "engine/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ks {

namespace fs = std::filesystem;

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The account's home from the user database, for processes started without $HOME.
std::string HomeFromPasswd() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

fs::path DataDirectoryFrom(std::string_view xdgDataHome, std::string_view home) {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "kickstand";
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "kickstand";
    return {};
}

fs::path DefaultDataDirectory() {
    std::string home(Env("HOME"));
    if (home.empty()) home = HomeFromPasswd();
    fs::path directory = DataDirectoryFrom(Env("XDG_DATA_HOME"), home);
    if (directory.empty()) {
        std::error_code ec;
        directory = fs::current_path(ec) / "kickstand-data";
        Log::Warning("data directory: no home folder ($HOME unset); saving in " + directory.string());
    }
    return directory;
}

}  // namespace ks
