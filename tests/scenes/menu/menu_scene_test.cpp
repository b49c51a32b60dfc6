// The "Menu" scene as a newcomer meets it: the language panel, "press any key", the camera flight,
// the ride buttons, the TestTrack and back through the pause panel, all by keyboard.

#include <gtest/gtest.h>

#include "bike/control_hub.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/input_settings.h"
#include "engine/ui/button.h"
#include "menus/back_android.h"
#include "menus/magic_languages.h"
#include "menus/magic_menu.h"
#include "menus/menu_navigator.h"
#include "menus/menu_options.h"
#include "rider/cameras/animation_camera_menu.h"
#include "scenes/game_scenes.h"
#include "scenes/menu/menu_panels.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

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
    // The step between press and release gives the world a frame in which the key is down. The two
    // steps after the release let the results, such as a closed panel or a moved focus, arrive
    // before the caller checks them.
    void Tap(const char* key) {
        tw.Press(key);
        tw.Step(1, kDt);
        tw.Release(key);
        tw.Step(2, kDt);
    }
    std::string Scene() { return tw.world().activeScene().name(); }
    std::string Focused() {
        // The navigator is looked up on every call because a test may have loaded another scene
        // since the last one. Without a navigator or a focus the answer is an empty string.
        ks::Handle<MenuNavigator> nav = tw.world().FindObjectOfType<MenuNavigator>();
        return nav && nav->focused ? nav->focused->name() : "";
    }
    // From the language panel to the revealed menu.
    void ChooseEnglishAndWatchTheFlight() {
        ASSERT_EQ(Focused(), "English");
        Tap("Return");
        EXPECT_FALSE(tw.Find("PanelInitial"));
        Tap("Space");
        EXPECT_FALSE(tw.Find("BotonPantalla")) << "the flight started";
        // The extra 0.1 s is six frames at 1/60 s, so a reveal that falls due at kRevealDelay, or
        // a frame or two later, has happened when this returns.
        tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
    }

    ks::test::TestWorld tw;
};

TEST_F(MenuScene, BuildsWiredAndQuietWithTheLanguagePanelOnTop) {
    // Two seconds pass without any input, so the language panel checked below has to wait for a
    // choice and not for time.
    tw.Simulate(2.0f, kDt);
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
    EXPECT_EQ(tw.world().scenes().IndexOf("Menu"), 0);
    EXPECT_TRUE(tw.Find("PanelInitial"));
    EXPECT_TRUE(tw.Find("BotonPantalla"));
    for (const char* hidden : {"BCity", "BSchool", "Pruebas", "BGarage", "Edificios", "Conos", "Moto",
                               "Moto1", "Moto2", "CamaraGarage", "PanelMoto1", "PanelSalir", "Panel2",
                               "Panel3", "Panel4", "Panel5", "Panel6", "FadeOffObj"})
        EXPECT_FALSE(tw.Find(hidden)) << hidden;
    for (const char* shown : {"CamaraPrincipal", "MotoTimeTrial", "Panel1", "SoundObject", "MagicUI"})
        EXPECT_TRUE(tw.Find(shown)) << shown;
    // Find answers for shown objects only, as the hidden names above rely on. ForEachObject
    // reaches the hidden ones too, so these four spots have to exist but need not be active.
    for (const char* spot : {kShopSpot, kRewardSpot, kMissionBoardSpot, kGarageSpot}) {
        bool found = false;
        tw.world().ForEachObject([&](ks::GameObject& o) { found |= o.name() == spot; });
        EXPECT_TRUE(found) << spot;
    }
    ks::Handle<MagicLanguages> languages = tw.world().FindObjectOfType<MagicLanguages>();
    ASSERT_TRUE(languages);
    int pairs = 0;
    // A pair adds 1 only when both its TextING and its TextESP slot are filled, and 0 otherwise,
    // so spare slots are allowed as long as 40 pairs are complete.
    for (int i = 0; i < MagicLanguages::kPairs; ++i) pairs += languages->TextING[i] && languages->TextESP[i];
    EXPECT_GE(pairs, 40) << "the menu's texts switch with the language";
}

TEST_F(MenuScene, ANewcomerGetsFromTheLanguagePanelToTheTestTrackByKeyboard) {
    ChooseEnglishAndWatchTheFlight();
    for (const char* shown : {"BCity", "BSchool", "Pruebas", "BGarage", "Edificios", "Conos", "Moto"})
        EXPECT_TRUE(tw.Find(shown)) << shown;
    EXPECT_EQ(Focused(), "BSchool") << "the riding school waits under the focus";
    Tap("Return");
    EXPECT_EQ(Scene(), "TestTrack");
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

TEST_F(MenuScene, SpanishSwitchesTheMenusTexts) {
    // English has the focus at the start, so a single move to the right reaches the other
    // language.
    Tap("Right");
    ASSERT_EQ(Focused(), "Español");
    Tap("Return");
    tw.Simulate(0.2f, kDt);
    EXPECT_TRUE(tw.Find("TextESP_settings"));
    EXPECT_FALSE(tw.Find("TextING_settings"));
}

TEST_F(MenuScene, TheBackKeyOpensTheExitPanelAndTheGarageViewReturns) {
    ChooseEnglishAndWatchTheFlight();
    // Escape is held for 0.3 s, about 18 frames, instead of being tapped. The panel must still be
    // there afterwards, so a held key may not open it and close it again.
    tw.Press("Escape");
    tw.Simulate(0.3f, kDt);
    tw.Release("Escape");
    tw.Step(1, kDt);
    EXPECT_TRUE(tw.Find("PanelSalir"));
    EXPECT_EQ(Focused(), "NoSalir") << "staying is the safe default";
    Tap("Return");
    EXPECT_FALSE(tw.Find("PanelSalir"));

    ks::Handle<ks::GameObject> garage = tw.Find("BGarage");
    ASSERT_TRUE(garage);
    // Invoking onClick directly opens the garage without walking the focus there; the keyboard
    // route to this button has its own test among the menu walks.
    garage->GetComponent<ks::Button>()->onClick.Invoke();
    tw.Simulate(0.4f, kDt);
    EXPECT_TRUE(tw.Find("CamaraGarage"));
    EXPECT_TRUE(tw.Find("PanelMoto1"));
    EXPECT_FALSE(tw.Find("Moto"));
    // The key that opened the exit panel on the main view has to lead out of the garage view here.
    Tap("Escape");
    tw.Simulate(0.4f, kDt);
    EXPECT_FALSE(tw.Find("CamaraGarage"));
    EXPECT_TRUE(tw.Find("Moto"));
    EXPECT_TRUE(tw.Find("BSchool"));
}

TEST_F(MenuScene, FromAPausedRideTheMenuRevealsItsButtonsOnTime) {
    ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
    tw.Step(5, kDt);
    Tap("Escape");
    // From here game time stands still, yet steps must go on handling keys, or the focus could not
    // move from the pause panel's first button to Home.
    ASSERT_FLOAT_EQ(ks::Time::timeScale(), 0.0f);
    ASSERT_TRUE(tw.Find("Pause"));
    Tap("Down");
    ASSERT_EQ(Focused(), "Home");
    Tap("Return");
    ASSERT_EQ(Scene(), "Menu");
    // The time scale outlives the scene that set it. If it stayed at 0 after leaving a paused
    // ride, anything in the menu that counts scaled time would stand still.
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 1.0f);
    // This store never had a language chosen: the panel comes first.
    ASSERT_TRUE(tw.Find("PanelInitial"));
    Tap("Return");
    Tap("Space");
    tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
    EXPECT_TRUE(tw.Find("BSchool"));
}

TEST_F(MenuScene, TheTestTrackPausesByKeyAndFocusAndTheBikeStaysStill) {
    ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
    // The bike is brought up to speed first, so that standing still during the pause means
    // something.
    tw.Press("Up");
    tw.Simulate(1.5f, kDt);
    tw.Release("Up");
    ks::Handle<ks::GameObject> bike = tw.Find("rigid_bike");
    ASSERT_TRUE(bike);
    EXPECT_FALSE(tw.Find("ControlsCard")) << "the first throttle put the card away";
    // Both rounds use the same ride. Each one ends resumed and moving, which is the state the next
    // round starts from.
    for (bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus lost" : "back key");
        if (byFocus) {
            // The application is paused for one step and comes back at once. The Pause panel must
            // stay up after that, until the player presses Resume.
            tw.world().SetApplicationPaused(true);
            tw.Step(1, kDt);
            tw.world().SetApplicationPaused(false);
        } else {
            Tap("Escape");
        }
        const ks::Vector3 at = bike->transform().position();
        tw.Simulate(2.0f, kDt);
        EXPECT_FLOAT_EQ(bike->transform().position().z, at.z);
        EXPECT_TRUE(tw.Find("Pause"));
        ASSERT_EQ(Focused(), "Resume");
        Tap("Return");
        EXPECT_FALSE(tw.Find("Pause"));
        // Up was released before the loop, so this half second of movement happens with no
        // throttle key held.
        tw.Simulate(0.5f, kDt);
        EXPECT_NE(bike->transform().position().z, at.z) << "the ride goes on";
    }
}

TEST_F(MenuScene, TheControlsCardShowsUntilTheFirstThrottleOfTheFirstRideOnly) {
    ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
    tw.Simulate(1.0f, kDt);
    EXPECT_TRUE(tw.Find("ControlsCard")) << "it waits for the throttle, not for time";
    tw.Press("Up");
    tw.Simulate(0.2f, kDt);
    tw.Release("Up");
    EXPECT_FALSE(tw.Find("ControlsCard"));
    // The second load takes place in the same world and with the same stored data, so the fact
    // that the card was seen has to outlast the scene.
    ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
    tw.Step(2, kDt);
    EXPECT_FALSE(tw.Find("ControlsCard")) << "seen once, gone for good";
}

TEST_F(MenuScene, ARemapReadBackSteersTheBike) {
    ks::InputBindings bindings = ks::InputBindings::Defaults();
    // The third argument picks the side of the axis: with true, holding L drives Horizontal above
    // zero, as the last check expects.
    ASSERT_TRUE(RebindAxisKey(bindings, "Horizontal", true, ks::Key::Named("L")));
    const std::filesystem::path file = tw.dataDir() / ks::kInputSettingsFile;
    ASSERT_TRUE(ks::SaveInputSettings(file, bindings));
    // The input system gets the bindings read from the file, not the object changed above, so a
    // loss in saving or loading would show up as a bike that does not steer.
    tw.input().SetBindings(ks::LoadInputSettings(file));
    ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
    tw.Step(2, kDt);
    ks::Handle<ks::GameObject> scenario = tw.Find("gameScenario");
    ASSERT_TRUE(scenario);
    tw.Press("L");
    tw.Simulate(0.3f, kDt);
    EXPECT_GT(scenario->GetComponent<controlHub>()->Horizontal, 0.3f);
}

}  // namespace
}  // namespace kickstand
