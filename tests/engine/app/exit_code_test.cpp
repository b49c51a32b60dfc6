// A run's exit code tells a script what happened: a start scene that fails to build, or a requested
// output that was not written, is not a success.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks {
namespace {

AppOptions HeadlessIn(const test::TestWorld& folder) {
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir();
    options.frames = 3;
    return options;
}

TEST(ExitCode, AStartSceneThatFailsToBuildEndsTheRunWithOneAndTheReason) {
    test::TestWorld folder;
    Log::SetStderrEnabled(false);
    LogCapture log;
    Application app(HeadlessIn(folder));
    app.world().scenes().Register("Broken",
                                  [](World&) { throw std::runtime_error("bike.json is unusable"); });
    EXPECT_EQ(app.Run(), 1);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene \"Broken\": building failed: bike.json is unusable"));
    EXPECT_EQ(app.stats().frames(), 0) << "nothing is run on a half-built scene";
}

TEST(ExitCode, ARunThatWroteWhatItWasAskedForEndsWithZero) {
    test::TestWorld folder;
    AppOptions options = HeadlessIn(folder);
    options.dumpScene = folder.dataDir() / "scene.json";
    Application app(options);
    app.world().scenes().Register("Empty", [](World&) {});
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(options.dumpScene));
}

}  // namespace
}  // namespace ks
