// The touch controls drawn in a real window (under Xvfb on machines without a display): the picture
// is saved, the buttons show their colours over the road, and a click on the window's throttle
// reaches the hub.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "bike/control_hub.h"
#include "engine/app/input_system.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/rect_transform.h"
#include "scenes/game_scenes.h"

namespace kickstand {
namespace {

class TouchControlsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display: run through tools/run-tests.sh, which starts Xvfb";
        ks::WindowSettings s;
        s.width = 1280;
        s.height = 720;
        s.hidden = true;
        window = ks::Window::Open(s);
        if (!window) GTEST_SKIP() << "a display is set but no GL 3.3 window could be opened there";
        world = std::make_unique<ks::World>();
        world->AddSystem<ks::InputSystem>();  // as the game has it before any scene
        renderer = &world->AddSystem<ks::Renderer>(window);
        world->AddSystem<ks::GuiSystem>();
        RegisterGameScenes(world->scenes());
        ASSERT_TRUE(world->LoadSceneNow("TouchControls"));
    }
    void TearDown() override {
        world.reset();  // the renderer frees its GL objects while the window is still open
        window.reset();
    }
    ks::CapturedFrame Draw(int frames = 3) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
        return renderer->CaptureFrame();
    }
    ks::Vector2 CentreOf(std::string_view name) {
        return world->Find(name)->GetComponent<ks::RectTransform>()->screenRect().center();
    }
    static std::string OutputPath(const char* name) {
        const char* dir = std::getenv("KS_SCREENSHOT_DIR");
        return (std::filesystem::path(dir ? dir : ::testing::TempDir()) / name).string();
    }

    std::shared_ptr<ks::Window> window;
    std::unique_ptr<ks::World> world;
    ks::Renderer* renderer = nullptr;
};

TEST_F(TouchControlsWindow, ScreenshotShowsTheButtonsInTheirColoursAndTheThrottleWorks) {
    const ks::CapturedFrame frame = Draw();
    const std::string path = OutputPath("touch_controls.png");
    ASSERT_TRUE(ks::SaveScreenshotPNG(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);

    // Pixels from the bottom-left, as the frame's At() reads them.
    auto at = [&](ks::Vector2 p) {
        return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    };
    const ks::Color gas = at(CentreOf("Acelerador") + ks::Vector2{0, -8});
    EXPECT_GT(gas.g, gas.r + 0.05f) << "the throttle is green: " << gas.r << " " << gas.g << " " << gas.b;
    const ks::Color brake = at(CentreOf("Freno") + ks::Vector2{0, -8});
    EXPECT_GT(brake.r, brake.g + 0.1f) << "the brake is red: " << brake.r << " " << brake.g << " " << brake.b;

    controlHub& hub = *FindControlHub("gameScenario");
    ks::InputSystem& in = world->System<ks::InputSystem>();
    EXPECT_FALSE(in.state().GetButton("BAcelerador")) << "known, and not held";
    in.Enqueue(ks::MouseMoved{CentreOf("Acelerador")});
    in.Enqueue(ks::MouseButtonDown{0});
    Draw(1);
    EXPECT_FLOAT_EQ(hub.Vertical, 0.9f);
    in.Enqueue(ks::MouseButtonUp{0});
    Draw(1);
    EXPECT_EQ(hub.Vertical, 0.0f);
}

}  // namespace
}  // namespace kickstand
