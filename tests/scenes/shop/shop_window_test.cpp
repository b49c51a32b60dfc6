// The Shop scene drawn in a real window (under Xvfb on machines without a display): the carousel's
// preview shows the bike in its paint, the garage and the open chest are drawn, and a click on the
// window's buy button buys. The pictures are kept in docs/screenshots when KS_SCREENSHOT_DIR says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/app/input_system.h"
#include "engine/app/prefs_system.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/store/data_directory.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/hourly_reward.h"
#include "progress/vehicle_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/shop/shop_tabs.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

// Plays the Shop in a real window with queued mouse events, then judges it by captured pixels,
// scene objects and saved preferences. A test fills Prefs first and calls Load after, because the
// scene is meant to open on those values; from there it alternates Click and Draw, which advance
// the frames. If no window can be opened, SetUp stops before the scenes are registered, and each
// test returns at its `renderer` check.
class ShopWindow : public ks::test::WindowTest {
protected:
    void SetUp() override {
        // The process id keeps runs going on at the same time apart. Ids get reused, so the
        // directory is also emptied first, or an old run's preferences would be loaded as a saved
        // game.
        dataDir_ =
            std::filesystem::temp_directory_path() / ("kickstand-shop-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        world.AddSystem<ks::InputSystem>();
        world.AddSystem<ks::PrefsSystem>(ks::PrefsFileIn(dataDir_));
        if (!OpenWindow(1280, 720)) return;
        world.AddSystem<ks::GuiSystem>();
        RegisterGameScenes(world.scenes());
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::filesystem::remove_all(dataDir_);
    }
    void Load() { ASSERT_TRUE(world.LoadSceneNow("Shop")); }
    ks::PrefStore& Prefs() { return world.System<ks::PrefsSystem>().store(); }

    // Pixels of the preview's rectangle that pass the test.
    int CountInPreview(const ks::CapturedFrame& frame, const std::function<bool(ks::Color)>& test) {
        const ks::Rect r = world.Find("ShopStage Camera")->GetComponent<ks::Camera>()->pixelRect();
        int n = 0;
        // Sampling every second pixel both ways counts about a quarter of them, so 300 hits stand
        // for some 1200 pixels. The rectangle's y runs upwards and the frame's rows run downwards,
        // hence the flip: in a frame 720 high, y 0 is row 719.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2)
                if (test(frame.At(x, frame.height - 1 - y))) ++n;
        return n;
    }
    ks::Vector2 CentreOf(std::string_view name) {
        return world.Find(name)->GetComponent<ks::RectTransform>()->screenRect().center();
    }
    // The move is queued ahead of the press so that the press lands on the target, and press and
    // release fall in separate frames. The position is read at the time of the call, so the
    // control must already be showing.
    void Click(std::string_view name) {
        ks::InputSystem& in = world.System<ks::InputSystem>();
        in.Enqueue(ks::MouseMoved{CentreOf(name)});
        in.Enqueue(ks::MouseButtonDown{0});
        Draw(1);
        in.Enqueue(ks::MouseButtonUp{0});
        Draw(1);
    }

    std::filesystem::path dataDir_;
};

// Tests how far blue leads the other channels instead of one exact shade, so lit and shaded paint
// can both pass. For example, (0.1, 0.3, 0.8) passes, while any grey or white fails because its
// channels are equal.
bool IsBluePaint(ks::Color c) {
    return c.b > c.r + 0.3f && c.b > c.g + 0.12f;
}

TEST_F(ShopWindow, TheCarouselPreviewShowsTheBikeInItsPaintAndTheMouseBuysIt) {
    if (!renderer) return;
    // Exactly what bike 1 costs in the carousel, which is why the purchase below leaves 0.
    Prefs().SetInt("coins", 20000);
    Load();
    const ks::CapturedFrame first = Draw(3);
    EXPECT_LT(CountInPreview(first, IsBluePaint), 20) << "bike 0 is orange";
    Click("Right");
    const ks::CapturedFrame blue = Draw(20);
    const std::string path = ks::test::ScreenshotPath("shop_carousel.png");
    ASSERT_TRUE(ks::SaveScreenshotPNG(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_GT(CountInPreview(blue, IsBluePaint), 300) << "bike 1's blue paint shows in the preview";
    // A point near the left edge at mid-height, outside the preview's rectangle.
    const ks::Color outside = blue.At(8, blue.height / 2);
    EXPECT_FALSE(IsBluePaint(outside)) << "the main camera does not draw the preview layer";

    Click("BuyButton");
    EXPECT_EQ(Prefs().GetInt("coins"), 0);
    EXPECT_EQ(Prefs().GetInt("SelectMoto"), 1);
    EXPECT_EQ(world.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "0");
}

TEST_F(ShopWindow, GarageAndOpenChestPictures) {
    if (!renderer) return;
    Prefs().SetInt("coins", 12000);
    Prefs().SetInt("MotoPurchased_2", 1);
    Prefs().SetFloat("TIMER_REWARD", 60.0f);
    Load();
    Draw(2);
    Click("TabGarage");
    Click("SelectButton");  // bike 0's panel shows first: ride it
    Draw(2);
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("shop_garage_selected.png")));
    // The default of -1 tells a saved choice of bike 0 from a key that was never written.
    EXPECT_EQ(Prefs().GetInt("SelectMoto", -1), 0);
    Click("BikeButton3");
    Draw(30);
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("shop_garage.png")));
    EXPECT_TRUE(world.Find("PanelCompraMoto3")) << "bike 3 is for sale: its cover is over the ride button";

    Click("TabChest");
    Draw(3);
    ks::Handle<HourlyReward> chest = world.FindObjectOfType<HourlyReward>();
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->TimerOn()) << "the saved count was full";
    Click("ClaimButton");
    Draw(50);  // the lid opens and the coins fly
    ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath("shop_chest_open.png")));
    EXPECT_TRUE(world.Find("CoinBurst"));
    // The payment and the restarted count are checked only after these further frames, not while
    // the coins are still flying.
    Draw(90);
    EXPECT_GT(Prefs().GetInt("PLAYER_COINS"), 1000) << "the prize is paid into the reward wallet";
    EXPECT_TRUE(chest->TimerOn());
}

}  // namespace
}  // namespace kickstand
