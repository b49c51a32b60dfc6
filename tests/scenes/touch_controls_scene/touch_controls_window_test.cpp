// The touch controls drawn in a real window (under Xvfb on machines without a display): the picture
// is saved, the buttons show their colours over the road, and a click on the window's throttle
// reaches the hub.

#include <gtest/gtest.h>

#include <filesystem>

#include "bike/control_hub.h"
#include "engine/app/input_system.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/ui/rect_transform.h"
#include "scenes/game_scenes.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

class TouchControlsWindow : public ks::test::WindowTest {
protected:
    void SetUp() override {
        world.AddSystem<ks::InputSystem>();  // as the game has it before any scene
        if (!OpenWindow(1280, 720)) return;
        world.AddSystem<ks::GuiSystem>();
        RegisterGameScenes(world.scenes());
        ASSERT_TRUE(world.LoadSceneNow("TouchControls"));
    }
    ks::Vector2 CentreOf(std::string_view name) {
        return world.Find(name)->GetComponent<ks::RectTransform>()->screenRect().center();
    }
};

TEST_F(TouchControlsWindow, ScreenshotShowsTheButtonsInTheirColoursAndTheThrottleWorks) {
    const ks::CapturedFrame frame = Draw(3);
    const std::string path = ks::test::ScreenshotPath("touch_controls.png");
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
    ks::InputSystem& in = world.System<ks::InputSystem>();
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
