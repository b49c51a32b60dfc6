// The Menu drawn in a real window (under Xvfb on machines without a display): the shop, the chest and
// the garage on their pages, the mission board with marks, the settings with the publisher's buttons.
// The pictures are kept in docs/screenshots when KS_SCREENSHOT_DIR says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/app/input_system.h"
#include "engine/app/prefs_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/store/data_directory.h"
#include "engine/ui/button.h"
#include "rider/cameras/animation_camera_menu.h"
#include "scenes/game_scenes.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

class MenuWindow : public ks::test::WindowTest {
protected:
    void SetUp() override {
        dataDir_ =
            std::filesystem::temp_directory_path() / ("kickstand-menu-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        world.AddSystem<ks::AudioSystem>(silent);
        world.AddSystem<ks::InputSystem>();
        world.AddSystem<ks::PrefsSystem>(ks::PrefsFileIn(dataDir_));
        if (!OpenWindow(1280, 720)) return;
        world.AddSystem<ks::GuiSystem>();
        RegisterGameScenes(world.scenes());
        Prefs().SetInt("first", 1);  // the language was chosen on an earlier start
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::filesystem::remove_all(dataDir_);
    }
    ks::PrefStore& Prefs() { return world.System<ks::PrefsSystem>().store(); }
    // Loads the menu and watches the flight to the revealed buttons.
    void OpenMenu() {
        ASSERT_TRUE(world.LoadSceneNow("Menu"));
        Draw(2);
        Press("BotonPantalla");
        Draw(static_cast<int>((AnimationCameraMenu::kRevealDelay + 0.3f) * 60.0f));
    }
    void Press(std::string_view name) {
        ks::Handle<ks::GameObject> o = world.Find(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<ks::Button>()->onClick.Invoke();
    }
    void Picture(const char* file) { ASSERT_TRUE(ks::SaveScreenshotPNG(ks::test::ScreenshotPath(file))); }

    std::filesystem::path dataDir_;
};

TEST_F(MenuWindow, ShopChestAndGaragePages) {
    if (!renderer) return;
    Prefs().SetInt("coins", 21000);
    Prefs().SetFloat("TIMER_REWARD", 3600.0f);
    OpenMenu();
    Picture("menu.png");
    Press("BShop");
    Draw(30);
    Picture("menu_shop.png");
    Press("Back");
    Draw(2);
    Press("BReward");
    Draw(30);
    Picture("menu_chest.png");
    Press("Back");
    Draw(2);
    Press("BGarage");
    Draw(40);
    Picture("menu_garage.png");
    Press("BotonMotoBack");
    Draw(30);
    Press("Settings");
    Draw(5);  // the publisher answers the service buttons a frame later
    Picture("menu_settings.png");
}

TEST_F(MenuWindow, TheMissionBoardWithMarksAndACard) {
    if (!renderer) return;
    for (const char* key : {"Passed1", "Passed2", "Passed3", "Passed4", "Passed7", "PassedT1o1", "PassedT1o2",
                            "PassedT4o2", "PassedT2o1"})
        Prefs().SetInt(key, 1);
    Prefs().SetFloat("Highscore", 78.4f);
    OpenMenu();
    Press("Pruebas");
    Draw(5);
    Picture("menu_board.png");
    Press("BT1");
    Draw(5);
    Picture("menu_board_card.png");
}

TEST_F(MenuWindow, TheStandingIntroDrawsItsSceneOnlyWhenSomethingInViewChanges) {
    if (!renderer) return;
    // The intro waits for a key: the arch's warning lamps blink every half second and the label
    // fades in and out, while the garage's turntable turns where no camera looks and the chest
    // bobs by a fraction of a pixel far across the plaza.
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    Draw(30);
    int sceneDrawn = 0, shown = 0;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) {
        world.Frame(1.0f / 60.0f);
        if (!renderer->stats().sceneReused) ++sceneDrawn;
        if (!renderer->stats().presentSkipped) ++shown;
    }
    // Four blinks in two seconds, one drawing each, and a few for the chest crossing a pixel's edge.
    EXPECT_GE(sceneDrawn, 4) << "the lamps' blinks are drawn";
    EXPECT_LE(sceneDrawn, 12) << "of " << kFrames << " frames";
    EXPECT_GT(shown, kFrames / 2) << "the fading label is shown as it fades";
}

}  // namespace
}  // namespace kickstand
