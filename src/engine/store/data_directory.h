#pragma once
// Where the game keeps its saved state on this machine.

#include <filesystem>
#include <string_view>

namespace ks {

/// The preference store's file name inside the data directory.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite";

/// $XDG_DATA_HOME/kickstand when that is set to an absolute path, else ~/.local/share/kickstand.
/// Without a home folder, logs a warning and uses "kickstand-data" in the working folder.
std::filesystem::path DefaultDataDirectory();

/// The rule of DefaultDataDirectory applied to given values (empty = unset); empty if neither gives a folder.
std::filesystem::path DataDirectoryFrom(std::string_view xdgDataHome, std::string_view home);

/// The preference store's file in `dataDirectory`.
inline std::filesystem::path PrefsFileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory / kPrefsFileName;
}

}  // namespace ks
