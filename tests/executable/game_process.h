#pragma once
// Running the built game as a separate process, as a player or a script would, and reading what it
// wrote. KS_EXE is the game's path, given by the build.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ks::test {

/// Runs the game with these options (its output dropped, sound on the null device); its exit status
/// as std::system gives it.
inline int RunKickstand(const std::string& args) {
    return std::system(
        (std::string("ALSOFT_DRIVERS=null ") + KS_EXE + " " + args + " >/dev/null 2>&1").c_str());
}

/// The whole file as text (empty when it cannot be read).
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace ks::test
