#pragma once
// A hidden window with a renderer for tests that look at drawn pixels. Skips where there is no
// display (tools/run-tests.sh starts Xvfb) or no GL 3.3.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace ks::test {

class RenderWindowFixture : public ::testing::Test {
protected:
    /// Hidden windows draw the same, but only a shown one can go full screen.
    void OpenWindow(int width, int height, bool hidden = true) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run through tools/run-tests.sh";
        WindowSettings s;
        s.width = width;
        s.height = height;
        s.vsync = false;
        s.hidden = hidden;
        window = Window::Open(s);
        if (!window) GTEST_SKIP() << "no GL 3.3 window on this display";
        renderer = &world.AddSystem<Renderer>(window);
    }
    void TearDown() override {
        world.LoadSceneNow("Empty", [](World&) {});
    }
    /// Runs frames and returns the last one drawn.
    CapturedFrame Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
        return renderer->CaptureFrame();
    }

    std::shared_ptr<Window> window;  // declared first: the world's renderer goes before the window
    World world;
    Renderer* renderer = nullptr;
};

/// Mean of red, green and blue.
inline float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

}  // namespace ks::test
