// A player's walks through the Menu by keyboard and pad: from the first start through the mission board
// into mission 1 of the Level, into the shop to buy a bike, and every main-menu button.

#include <optional>

#include "adverts/advert_views.h"
#include "engine/ui/text.h"
#include "menu_fixture.h"
#include "menus/magic_menu.h"
#include "missions/cargar_nivel1.h"

namespace kickstand {
namespace {

TEST_F(MenuScene, FromTheFirstStartThroughTheBoardIntoMissionOne) {
    ChooseEnglishAndWatchTheFlight();
    // The focus starts on BSchool after the flight, and the mission board's button lies one move
    // below it.
    Tap("Down");
    ASSERT_EQ(Focused(), "Pruebas");
    Tap("Return");
    ASSERT_TRUE(tw.Find("Panel2")) << "the mission board";
    ASSERT_EQ(Focused(), "B1") << "the board opens on mission 1";
    Tap("Return");
    ASSERT_TRUE(tw.Find("MissionCard"));
    EXPECT_EQ(tw.Find("CardTitle")->GetComponent<ks::Text>()->text, "Mission 1");
    EXPECT_EQ(tw.Find("CardTimes")->GetComponent<ks::Text>()->text, "Time to beat: 50 s");
    EXPECT_EQ(tw.Find("CardReward")->GetComponent<ks::Text>()->text, "Reward: 900 coins");
    // The choice has to be in the stored preferences before Ride is pressed, because the Level is
    // a separate scene and the menu's objects do not go along with it.
    EXPECT_EQ(tw.prefs().GetInt("cargar1int"), 1);
    EXPECT_EQ(tw.prefs().GetInt("Pruebas"), 1);
    ASSERT_EQ(Focused(), "Ride");
    Tap("Return");
    ASSERT_EQ(Scene(), "Level");
    tw.Step(3, kDt);
    ks::Handle<CargarNivel1> level = tw.world().FindObjectOfType<CargarNivel1>();
    ASSERT_TRUE(level);
    // chosen() counts from zero, so mission 1 is index 0. An empty optional, meaning no mission
    // chosen, fails the comparison as well.
    EXPECT_EQ(level->chosen(), std::optional<std::size_t>(0)) << "mission 1 is the one shown";
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

TEST_F(MenuScene, IntoTheShopBuyingABikeWithEnoughCoins) {
    tw.prefs().SetInt("coins", 21000);
    // SetUp loaded the menu before the coins were set. Loading it again builds a menu that starts
    // with the 21000 in place.
    ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
    tw.Step(2, kDt);
    ChooseEnglishAndWatchTheFlight();
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "21000");
    // The first Up goes from BSchool to BCity, the second from there to BShop.
    Tap("Up");
    Tap("Up");
    ASSERT_EQ(Focused(), "BShop");
    Tap("Return");
    ASSERT_TRUE(tw.Find("Panel5"));
    // This key moves the focus to the turntable's button, which is itself named "Right"; the
    // Return after it does the turning.
    Tap("Right");
    ASSERT_EQ(Focused(), "Right");
    Tap("Return");
    EXPECT_TRUE(tw.Find("ShopBike1")) << "the second bike on the turntable";
    Tap("Down");
    ASSERT_EQ(Focused(), "BuyButton");
    Tap("Return");
    // The bike costs 20000, so 21000 coins leave 1000.
    EXPECT_EQ(tw.prefs().GetInt("coins"), 1000);
    EXPECT_EQ(tw.prefs().GetInt("MotoPurchased_1"), 1);
    EXPECT_EQ(tw.prefs().GetInt("Moto1Comprada"), 1) << "bought on both paths";
    EXPECT_EQ(tw.prefs().GetInt("SelectMoto"), 1);
    tw.Step(2, kDt);
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "1000");
    Tap("Return");
    EXPECT_EQ(tw.prefs().GetInt("coins"), 1000) << "a bike owned is not sold twice";
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

// Every main-menu button, reached from the riding school by arrows (keyboard) or the d-pad, pressed
// with Return or A.
TEST_F(MenuScene, EveryMainButtonWorksFromTheKeyboardAndThePad) {
    // Exactly one of scene and shown is set in each case; the other is null and tells the check at
    // the end which kind of result to look for.
    struct Case {
        const char* button;
        std::vector<const char*> moves;
        const char* scene;  // the scene it loads, or
        const char* shown;  // what it shows
    };
    // Each route starts at BSchool, and the routes build on one another: Up, Up reaches BShop,
    // Right goes on to BReward, Down to VideoButton and Down again to Settings.
    const Case cases[] = {
        {"BCity", {"Up"}, "City", nullptr},
        {"BSchool", {}, "TestTrack", nullptr},
        {"Pruebas", {"Down"}, nullptr, "Panel2"},
        {"BGarage", {"Down", "Down"}, nullptr, "CamaraGarage"},
        {"BShop", {"Up", "Up"}, nullptr, "Panel5"},
        {"BReward", {"Up", "Up", "Right"}, nullptr, "Panel6"},
        {"VideoButton", {"Up", "Up", "Right", "Down"}, nullptr, kFullScreenAdvertObject},
        {"Settings", {"Up", "Up", "Right", "Down", "Down"}, nullptr, "Panel3"},
        {"Quit", {"Up", "Up", "Right", "Down", "Down", "Right"}, nullptr, "PanelSalir"},
    };
    // The pad's menu axes are the riding ones: the left stick across, the triggers up and down.
    const auto pad = [this](const char* move) {
        const std::string m = move;
        // Any name other than Up, Down or Left falls through to the last branch and pushes the
        // stick to the right.
        const ks::GamepadAxisMoved push =
            m == "Up"     ? ks::GamepadAxisMoved{ks::GamepadAxis::RightTrigger, 1.0f}
            : m == "Down" ? ks::GamepadAxisMoved{ks::GamepadAxis::LeftTrigger, 1.0f}
            : m == "Left" ? ks::GamepadAxisMoved{ks::GamepadAxis::LeftX, -1.0f}
                          : ks::GamepadAxisMoved{ks::GamepadAxis::LeftX, 1.0f};
        ks::InputSystem& in = tw.world().System<ks::InputSystem>();
        in.Enqueue(push);
        tw.Step(1, kDt);
        // The axis has to return to rest between moves. Routes such as Up, Up push the same
        // trigger twice, and without the zero the second push would bring no change of value.
        in.Enqueue(ks::GamepadAxisMoved{push.axis, 0.0f});
        tw.Step(2, kDt);
    };
    // With this set the language panel is out of the way, so Space can start the flight right
    // after each load.
    tw.prefs().SetInt("first", 1);
    for (bool byPad : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (byPad ? " by pad" : " by keyboard"));
            // A case may end in another scene or with a panel open, so each one starts from a
            // freshly loaded menu.
            ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
            tw.Step(2, kDt);
            Tap("Space");
            tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
            ASSERT_EQ(Focused(), "BSchool");
            for (const char* m : c.moves) byPad ? pad(m) : Tap(m);
            // Checking the focus before the press separates a wrong route from a button that does
            // not work.
            ASSERT_EQ(Focused(), c.button);
            byPad ? PadTap(ks::GamepadButton::A) : Tap("Return");
            tw.Simulate(0.4f, kDt);
            if (c.scene) {
                EXPECT_EQ(Scene(), c.scene);
            } else {
                EXPECT_EQ(Scene(), "Menu");
                EXPECT_TRUE(tw.Find(c.shown)) << c.shown;
            }
        }
    }
    // This last load gets no Space, so the flight does not start and the buttons must still be
    // hidden.
    ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
    tw.Step(2, kDt);
    ks::Handle<ks::GameObject> city = tw.Find("BCity");
    EXPECT_FALSE(city) << "hidden until the flight ends";
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

}  // namespace
}  // namespace kickstand
