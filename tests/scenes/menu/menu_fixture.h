/*
 * Runs each test body in a world that already stands in the "Menu" scene: silent audio goes in
 * first, then the game's scenes are registered, then the menu loads and runs two steps. Tap and
 * PadTap turn a key or a pad button into a press, one step, a release and two more steps. Scene
 * and Focused then read the outcome back from the same world, so a test alternates taps and
 * checks.
 */
#pragma once
// The "Menu" scene loaded in a test world with silent sound, and the keyboard and pad a player uses.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/input_system.h"
#include "engine/audio/audio_system.h"
#include "menus/menu_navigator.h"
#include "rider/cameras/animation_camera_menu.h"
#include "scenes/game_scenes.h"
#include "support/test_world.h"

namespace kickstand {

constexpr float kDt = 1.0f / 60.0f;

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        tw.world().AddSystem<ks::AudioSystem>(silent);
        RegisterGameScenes(tw.world().scenes());
        ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
        tw.Step(2, kDt);
    }
    void PadTap(ks::GamepadButton button) {
        ks::InputSystem& in = tw.world().System<ks::InputSystem>();
        in.Enqueue(ks::GamepadButtonDown{button});
        tw.Step(1, kDt);
        in.Enqueue(ks::GamepadButtonUp{button});
        tw.Step(2, kDt);
    }
    void Tap(const char* key) {
        tw.Press(key);
        tw.Step(1, kDt);
        tw.Release(key);
        tw.Step(2, kDt);
    }
    std::string Scene() { return tw.world().activeScene().name(); }
    std::string Focused() {
        ks::Handle<MenuNavigator> nav = tw.world().FindObjectOfType<MenuNavigator>();
        // A missing navigator and a navigator without focus both give an empty string, so a name
        // comparison fails instead of dereferencing null.
        return nav && nav->focused ? nav->focused->name() : "";
    }
    // From the language panel to the revealed menu.
    void ChooseEnglishAndWatchTheFlight() {
        ASSERT_EQ(Focused(), "English");
        Tap("Return");
        EXPECT_FALSE(tw.Find("PanelInitial"));
        Tap("Space");
        EXPECT_FALSE(tw.Find("BotonPantalla")) << "the flight started";
        tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
    }

    ks::test::TestWorld tw;
};

}  // namespace kickstand
