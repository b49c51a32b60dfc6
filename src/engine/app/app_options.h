#pragma once
// What the command line asks of a run of the game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ks {

struct AppOptions {
    bool help = false;
    /// No window and no audio device; game time advances by frameDt per frame.
    bool headless = false;
    /// Scene to start in; empty means the game's first scene.
    std::string scene;
    /// Mission to start (the launcher reads it); empty when none.
    std::string mission;
    /// The game rides the mission itself and reports the result (with --mission).
    bool autopilot = false;
    /// A recorded run to play again by re-simulation (a .ksreplay file); empty when none.
    std::filesystem::path replay;
    /// Frames to run before quitting; -1 runs until the player quits.
    long long frames = -1;
    /// Fixed frame time of headless runs (s).
    double frameDt = 1.0 / 60.0;
    /// Saved state and log folder; empty means the user's data directory.
    std::filesystem::path dataDir;
    bool fullscreen = false;
    bool windowed = false;
    /// Lifts the 60 Hz pace of the window (benchmarks).
    bool uncapped = false;
    std::filesystem::path inputScript;
    std::filesystem::path telemetry;
    std::filesystem::path dumpScene;
    std::filesystem::path screenshot;
    bool stats = false;
    /// Shows the on-screen riding controls even without a touch screen (they work with the mouse).
    bool touchControls = false;
    /// No advert loads or shows this run (the game plays the same otherwise).
    bool noAdverts = false;
    /// Graphics quality for this run ("low", "medium", "high"); empty: the saved setting, else the
    /// renderer's own choice.
    std::string quality;
    /// Logs frames, objects and resident memory every this many seconds of game time; 0: never (soak runs).
    double reportEvery = 0.0;
    /// The arguments as given, for the log's first line of each run.
    std::vector<std::string> commandLine;
};

struct CommandLineResult {
    std::optional<AppOptions> options;
    /// What was wrong, when options is empty.
    std::string error;
};

/// Reads the options; unknown options and bad values give an error that names them.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
/// The text of --help.
std::string CommandLineHelp();

}  // namespace ks
