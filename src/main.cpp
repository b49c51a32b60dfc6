// The kickstand executable.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "scenes/game_scenes.h"
#include "scenes/level/level_command_line.h"

int main(int argc, char** argv) {
    // Skips the program name in argv[0].
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ks::CommandLineResult parsed = ks::ParseCommandLine(args);
    // Bad arguments exit with 2 and a message on stderr, while help exits with 0 and prints to
    // stdout.
    if (!parsed.options) {
        std::fprintf(stderr, "kickstand: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(ks::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    // Level options are checked before the Application is constructed, so a refusal returns its
    // own exit code without creating one.
    if (const std::optional<int> refused = kickstand::CheckLevelCommandLine(*parsed.options)) return *refused;
    ks::Application app(*parsed.options);
    // The scenes and the default scene are set up before Run starts.
    kickstand::RegisterGameScenes(app.world().scenes());
    app.SetDefaultScene(kickstand::kFirstPlayableScene);
    kickstand::ApplyLevelCommandLine(*parsed.options, app);
    return kickstand::LevelExitCode(*parsed.options, app.Run());
}
