/*
 * Opens real windows for pixel tests and marks the test skipped where none can be had. Draw uses
 * the renderer that OpenWindow sets, so it may only follow an OpenWindow that returned true.
 */
#include "support/window_test.h"

#include <cstdlib>
#include <filesystem>

namespace ks::test {

bool DisplayOrSkip() {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    // A skip is recorded for the running test wherever it is called; the lambda gives GTEST_SKIP its void.
    [] { GTEST_SKIP() << "no display: run through tools/run-tests.sh, which starts Xvfb"; }();
    return false;
}

std::unique_ptr<Window> OpenTestWindow(int width, int height, bool hidden) {
    if (!DisplayOrSkip()) return nullptr;
    WindowSettings s;
    s.width = width;
    s.height = height;
    s.vsync = false;
    s.hidden = hidden;
    std::unique_ptr<Window> window = Window::Open(s);
    // GTEST_SKIP returns from the lambda only, so the null window still reaches the caller, who
    // has to return.
    if (!window) [] { GTEST_SKIP() << "a display is set but no GL 3.3 window could be opened there"; }();
    return window;
}

std::string ScreenshotPath(std::string_view file) {
    const char* dir = std::getenv("KS_SCREENSHOT_DIR");
    return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / file).string();
}

bool WindowTest::OpenWindow(int width, int height, bool hidden) {
    window = OpenTestWindow(width, height, hidden);
    if (!window) return false;
    renderer = &world.AddSystem<Renderer>(window);
    return true;
}

void WindowTest::TearDown() {
    // Runs after skipped tests too, when there may be no window or renderer.
    world.LoadSceneNow("Empty", [](World&) {});
}

CapturedFrame WindowTest::Draw(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
    // Captures once, after the last frame.
    return renderer->CaptureFrame();
}

}  // namespace ks::test
