// Pausing a ride in the City: the back key, the HUD button and losing the window's focus stop game
// time with the pause panel up; Resume goes on; Home reaches the Menu running at time scale 1.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "menus/menu_navigator.h"
#include "scenes/game_scenes.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Loads the City by name through the scene registry instead of building it directly, because Home
// has to load a second scene, the Menu, in the same world. Each test starts from a fresh world
// with the bike standing.
class CityPause : public ::testing::Test {
protected:
    void SetUp() override {
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        // Added before the scene loads, so the scene's sounds start on the silent backend.
        tw.world().AddSystem<ks::AudioSystem>(silent);
        RegisterGameScenes(tw.world().scenes());
        ASSERT_TRUE(tw.world().LoadSceneNow("City"));
        tw.Step(2, kDt);
        bike = tw.Find("rigid_bike");
        ASSERT_TRUE(bike);
    }
    // Holds the key for one step, then gives two more after the release, so that what the key set
    // off has happened before the test looks.
    void Tap(const char* key) {
        tw.Press(key);
        tw.Step(1, kDt);
        tw.Release(key);
        tw.Step(2, kDt);
    }
    // Looks the navigator up anew at each call, since the panel comes and goes. With no panel or
    // no focus it gives an empty string, which fails a comparison with a readable message.
    std::string Focused() {
        ks::Handle<MenuNavigator> nav = tw.world().FindObjectOfType<MenuNavigator>();
        return nav && nav->focused ? nav->focused->name() : "";
    }
    float BikeZ() { return bike->transform().position().z; }

    ks::test::TestWorld tw;
    ks::Handle<ks::GameObject> bike;
};

TEST_F(CityPause, TheBackKeyTheButtonAndLostFocusEachPauseUntilResume) {
    // The bike must be rolling before the first pause. Standing still, it would pass the check
    // that nothing moves while paused without proving anything.
    tw.Press("Up");
    tw.Simulate(1.0f, kDt);
    tw.Release("Up");
    ASSERT_FALSE(tw.Find("Pause"));
    // All three ways run in one world, so each round also shows that the Resume before it left the
    // game able to pause again.
    for (const char* how : {"back key", "pause button", "focus lost"}) {
        SCOPED_TRACE(how);
        const std::string way = how;
        if (way == "back key") {
            Tap("Escape");
        } else if (way == "pause button") {
            ks::Handle<ks::GameObject> button = tw.Find("PauseButton");
            ASSERT_TRUE(button);
            button->GetComponent<ks::Button>()->onClick.Invoke();
            tw.Step(2, kDt);
        } else {
            tw.world().SetApplicationPaused(true);
            tw.Step(1, kDt);
            // Focus comes back before the checks: the game has to stay paused until the player
            // picks Resume.
            tw.world().SetApplicationPaused(false);
            tw.Step(1, kDt);
        }
        EXPECT_FLOAT_EQ(ks::Time::timeScale(), 0.0f);
        ASSERT_TRUE(tw.Find("Pause"));
        const float z = BikeZ();
        tw.Simulate(2.0f, kDt);
        EXPECT_FLOAT_EQ(BikeZ(), z) << "nothing moves while paused";
        // Checked before Return is tapped, because Return acts on whichever button has the focus.
        ASSERT_EQ(Focused(), "Resume");
        Tap("Return");
        EXPECT_FALSE(tw.Find("Pause"));
        EXPECT_FLOAT_EQ(ks::Time::timeScale(), 1.0f);
        tw.Simulate(0.5f, kDt);
        EXPECT_NE(BikeZ(), z) << "the ride goes on";
    }
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(CityPause, HomeFromThePausePanelReachesTheMenuRunning) {
    Tap("Escape");
    ASSERT_FLOAT_EQ(ks::Time::timeScale(), 0.0f);
    // The panel has to follow the keys while the time scale is 0, so this also shows that its
    // navigation does not wait for game time.
    Tap("Down");
    ASSERT_EQ(Focused(), "Home");
    Tap("Return");
    EXPECT_EQ(tw.world().activeScene().name(), "Menu");
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 1.0f) << "a menu loaded at time scale 0 would freeze";
    EXPECT_EQ(tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
