// A headless run asked for a screenshot says plainly that it wrote none.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks {
namespace {

TEST(HeadlessScreenshot, WarnsThatTheFileNeedsAWindowAndWritesNothing) {
    test::TestWorld folder;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir();
    options.frames = 2;
    options.screenshot = folder.dataDir() / "shot.png";
    LogCapture log;
    Application app(options);
    app.world().scenes().Register("Empty", [](World&) {});
    ASSERT_EQ(app.Run(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, options.screenshot.string())) << "names the file";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Xvfb")) << "says what to do instead";
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

}  // namespace
}  // namespace ks
