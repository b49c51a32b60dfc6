#pragma once
// The game as a program: options, data folder, log, the world and its loop (headless or windowed).

#include <chrono>
#include <memory>

#include "engine/app/app_options.h"
#include "engine/app/frame_stats.h"
#include "engine/app/run_report.h"
#include "engine/core/world.h"

namespace ks {

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The options of the running application (defaults when none runs).
    static const AppOptions& options();
    /// The data folder of the running application; empty when none runs (tests build scenes without one).
    static std::filesystem::path runningDataDirectory();

    World& world() { return world_; }
    const AppOptions& config() const { return options_; }
    const std::filesystem::path& dataDirectory() const { return dataDir_; }

    /// The scene a run starts in when the command line names none (default: build index 0).
    void SetDefaultScene(std::string name) { defaultScene_ = std::move(name); }

    /// Loads the start scene and runs until the frame limit or a quit; returns the exit code: 1 when the
    /// start scene failed to build or a requested output (telemetry, screenshot, scene dump) was not
    /// written, 2 for an unknown scene or unreadable input script, else 0.
    int Run();

    /// One frame of the loop: advances the world by frameSeconds and records its wall time.
    /// False once the run should end (frame limit reached or quit requested).
    bool Step(float frameSeconds);
    const FrameStats& stats() const { return stats_; }

private:
    void RunHeadless();
    void Finish();

    AppOptions options_;
    std::string defaultScene_;
    std::filesystem::path dataDir_;
    World world_;
    FrameStats stats_;
    RunReport report_{options_.reportEvery};
};

}  // namespace ks
