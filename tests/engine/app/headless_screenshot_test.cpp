// A headless run asked for a screenshot says plainly that it wrote none, and does not end as a success.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks {
namespace {

TEST(HeadlessScreenshot, SaysTheFileNeedsAWindowWritesNothingAndExitsWithOne) {
    test::TestWorld folder;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir();
    options.frames = 2;
    options.screenshot = folder.dataDir() / "shot.png";
    LogCapture log;
    Application app(options);
    app.world().scenes().Register("Empty", [](World&) {});
    ASSERT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, options.screenshot.string())) << "names the file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Xvfb")) << "says what to do instead";
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

}  // namespace
}  // namespace ks
