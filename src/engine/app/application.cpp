#include "engine/app/application.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/app/input_system.h"
#include "engine/app/prefs_system.h"
#include "engine/app/scene_dump.h"
#include "engine/app/telemetry_sink.h"
#include "engine/app/windowed_loop.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/requested_output.h"
#include "engine/input/input_settings.h"
#include "engine/store/data_directory.h"

namespace ks {

namespace {
const AppOptions* g_options = nullptr;
const Application* g_running = nullptr;

#ifndef KS_VERSION
#define KS_VERSION "dev"
#endif

// "2026-12-25T13:40:12Z kickstand 0.1.0: --headless --scene Demo": where a run's lines begin in the log.
std::string RunSeparator(const AppOptions& options) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    const std::size_t length = std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(when, length) + " kickstand " + KS_VERSION + ":";
    if (options.commandLine.empty()) line += " (no options)";
    for (const std::string& arg : options.commandLine) line += " " + arg;
    return line;
}

}  // namespace

const AppOptions& Application::options() {
    static const AppOptions defaults;
    return g_options ? *g_options : defaults;
}

std::filesystem::path Application::runningDataDirectory() {
    return g_running ? g_running->dataDir_ : std::filesystem::path();
}

Application::Application(AppOptions options)
    : options_(std::move(options)),
      dataDir_(options_.dataDir.empty() ? DefaultDataDirectory() : options_.dataDir) {
    g_options = &options_;
    g_running = this;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::Warning("data: cannot create " + dataDir_.string() + " (" + ec.message() + ")");
    Log::SetFile(dataDir_ / "kickstand.log");
    Log::WriteSeparator(RunSeparator(options_));
    world_.AddSystem<InputSystem>().state().SetBindings(LoadInputSettings(dataDir_ / kInputSettingsFile));
    world_.AddSystem<PrefsSystem>(PrefsFileIn(dataDir_));
    // Headless runs touch no sound device (CI machines have none); KICKSTAND_AUDIO still overrides.
    AudioSettings audio;
    audio.backend = options_.headless ? AudioBackend::Silent : AudioBackend::Auto;
    world_.AddSystem<AudioSystem>(AudioSystem::EffectiveSettings(audio));
    // Scenes that have something to record hand the sink their rows.
    if (!options_.telemetry.empty()) world_.AddSystem<TelemetrySink>(options_.telemetry);
    // Headless runs repeat exactly; a player's rides differ.
    if (options_.headless) {
        Random::InitState(1);
    } else {
        Random::InitStateFromEntropy();
    }
}

Application::~Application() {
    Log::SetFile({});
    if (g_options == &options_) g_options = nullptr;
    if (g_running == this) g_running = nullptr;
}

int Application::Run() {
    SceneRegistry& scenes = world_.scenes();
    std::string start = options_.scene.empty() ? defaultScene_ : options_.scene;
    if (start.empty()) {
        if (const SceneRegistry::Entry* first = scenes.At(0)) start = first->name;
    }
    if (!scenes.Find(start)) {
        std::string known;
        for (const auto& e : scenes.entries()) known += (known.empty() ? "" : ", ") + e.name;
        std::fprintf(stderr, "kickstand: no scene named '%s' (scenes: %s)\n", start.c_str(), known.c_str());
        return 2;
    }
    if (!options_.inputScript.empty()) {
        Result<InputScript> script = InputScript::Load(options_.inputScript);
        if (!script.ok()) {
            std::fprintf(stderr, "kickstand: %s\n", script.error().c_str());
            return 2;
        }
        world_.System<InputSystem>().SetScript(std::move(script).value());
    }
    RequestedOutput::Reset();
    // The scene's own slow work runs on workers while the window opens.
    if (const SceneRegistry::Entry* entry = scenes.Find(start); entry && entry->prepare) entry->prepare();
    // The window opens first, so the player sees the loading card while the scene is built.
    std::unique_ptr<WindowedRun> windowed = options_.headless ? nullptr : WindowedRun::Open(*this);
    if (!world_.LoadSceneNow(start)) {
        std::fprintf(stderr, "kickstand: the scene '%s' could not be built (the reason is logged above)\n",
                     start.c_str());
        return 1;
    }

    if (windowed) {
        windowed->Run();
    } else if (!options_.headless) {
        // No window: still show that the game runs, but do not run forever.
        if (options_.frames < 0) {
            options_.frames = 600;
            Log::Info("run: no window; running 600 frames headless");
        }
        if (!options_.screenshot.empty())
            RequestedOutput::Failed("screenshot", options_.screenshot, "no window");
        RunHeadless();
    } else {
        if (!options_.screenshot.empty())
            RequestedOutput::Failed(
                "screenshot", options_.screenshot,
                "headless runs draw nothing; screenshots need a window: leave out --headless "
                "and run under a display or Xvfb");
        RunHeadless();
    }
    Finish();
    // A run asked for a file it did not get is not a success, whatever else went well.
    return RequestedOutput::AnyFailed() ? 1 : 0;
}

bool Application::Step(float frameSeconds) {
    const auto begin = std::chrono::steady_clock::now();
    world_.Frame(frameSeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    stats_.Add(frameSeconds, wall);
    report_.Observe(world_, stats_);
    if (options_.frames >= 0 && stats_.frames() >= options_.frames) return false;
    return !world_.quitRequested();
}

void Application::RunHeadless() {
    // Without a frame limit a headless run would never end: quit when the game asks.
    const float dt = static_cast<float>(options_.frameDt);
    if (options_.frames == 0) return;
    while (Step(dt)) {
    }
}

void Application::Finish() {
    world_.RunQuitHooks();
    if (!options_.dumpScene.empty()) WriteSceneDump(world_, options_.dumpScene);
    if (options_.stats) std::printf("%s\n", stats_.Line().c_str());
    std::fflush(stdout);
}

}  // namespace ks
