#pragma once
// Real windows for tests that look at drawn pixels. They skip where there is no display
// (tools/run-tests.sh starts Xvfb) or no GL 3.3 window on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace ks::test {

/// Whether there is a display to open windows on; where there is none, marks the test skipped and
/// the caller returns at once.
[[nodiscard]] bool DisplayOrSkip();

/// A window of this size, hidden unless asked otherwise (hidden windows draw the same, but only a
/// shown one can go full screen) and not paced by the display. Null, with the test marked skipped,
/// where there is no display or no GL 3.3 window: the caller returns at once.
[[nodiscard]] std::unique_ptr<Window> OpenTestWindow(int width, int height, bool hidden = true);

/// Where a test saves a picture: KS_SCREENSHOT_DIR when it is set, else the test's temporary folder.
std::string ScreenshotPath(std::string_view file);

/// A world that draws into a test window.
class WindowTest : public ::testing::Test {
protected:
    /// Opens the window and adds its renderer to the world; false, with the test skipped, where none
    /// opens. Systems that must come before the renderer are added to the world first.
    [[nodiscard]] bool OpenWindow(int width, int height, bool hidden = true);
    /// The scene goes while the window is still open, so its GL objects are freed in their context.
    void TearDown() override;
    /// Runs frames and returns the last one drawn.
    CapturedFrame Draw(int frames = 1);

    std::shared_ptr<Window> window;  // declared first: the world's renderer goes before the window
    World world;
    Renderer* renderer = nullptr;
};

/// Mean of red, green and blue.
inline float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace ks::test
