// Menus by keyboard and pad: arrows move the focus to the nearest button that way, Return presses it,
// the highest panel shown takes the keys, and pointer-only buttons never take them.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "menus/menu_navigator.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](ks::World& w) {
            ks::GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<ks::Canvas>();
            canvas.AddComponent<ks::RectTransform>();
            // The listener captures the name by value because it outlives this call; each press
            // then adds that name to the pressed list, which shows both which button fired and how
            // often.
            auto button = [&](ks::Transform& parent, const std::string& name, ks::Vector2 at) -> ks::Button& {
                ks::GameObject& o = w.CreateObject(name, &parent);
                ks::RectTransform& r = o.AddComponent<ks::RectTransform>();
                r.anchoredPosition = at;
                ks::Button& b = o.AddComponent<ks::Button>();
                b.onClick.AddListener([this, name] { pressed.push_back(name); });
                return b;
            };
            ks::GameObject& main = w.CreateObject("Main", &canvas.transform());
            main.AddComponent<ks::RectTransform>().Stretch();
            button(main.transform(), "Top", {0, 200});
            ks::Button& middle = button(main.transform(), "Middle", {0, 0});
            button(main.transform(), "Bottom", {0, -200});
            // Right lies 10 units above Middle, so it counts as up and to the side from Bottom
            // (400 across, 210 up). Going left from it, Middle is 10 units off the straight line
            // while Top is 190 off and Bottom 210.
            button(main.transform(), "Right", {400, 10});
            main.AddComponent<NavigationLayer>().first = middle;
            main.GetComponent<NavigationLayer>()->priority = 1;
            dialog = &w.CreateObject("Dialog", &canvas.transform());
            dialog->AddComponent<ks::RectTransform>().Stretch();
            // No first button is given here, yet the focus must still land on Ok when the dialog
            // opens. Priority 5 beats the main panel's 1.
            dialog->AddComponent<NavigationLayer>().priority = 5;
            button(dialog->transform(), "Ok", {0, 0});
            dialog->SetActive(false);
            ks::GameObject& hud = w.CreateObject("Hud", &canvas.transform());
            hud.AddComponent<ks::RectTransform>().Stretch();
            // The negative priority is what keeps this layer from the keys, even when it is the
            // only one shown.
            hud.AddComponent<NavigationLayer>().priority = -1;
            button(hud.transform(), "PauseButton", {0, 400});
            nav = &w.CreateObject("Navigator").AddComponent<MenuNavigator>();
        });
        // The navigator needs a frame to place its first focus, which the tests read straight
        // away.
        world.Step(1);
    }
    // The key is held for one frame and up for the next, so two taps of the same key count as two
    // presses.
    void Tap(const char* key) {
        world.Press(key);
        world.Step(1);
        world.Release(key);
        world.Step(1);
    }
    // An empty string stands for no focus at all, which the last test expects once only the HUD is
    // left.
    std::string Focused() const { return nav->focused ? nav->focused->name() : ""; }

    ks::test::TestWorld world;
    MenuNavigator* nav = nullptr;
    ks::GameObject* dialog = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(Navigation, ArrowsMoveTheFocusAndReturnPressesIt) {
    EXPECT_EQ(Focused(), "Middle") << "the panel's first button";
    Tap("Up");
    EXPECT_EQ(Focused(), "Top");
    Tap("Up");
    EXPECT_EQ(Focused(), "Top") << "nothing lies further up";
    // Two taps are needed, since the focus goes from Top through Middle to Bottom.
    Tap("Down");
    Tap("Down");
    EXPECT_EQ(Focused(), "Bottom");
    Tap("Right");
    EXPECT_EQ(Focused(), "Right") << "up and to the side, the only button that way";
    Tap("Left");
    EXPECT_EQ(Focused(), "Middle") << "straight back, not up to the top";
    Tap("Right");
    Tap("Return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Right"});
}

TEST_F(Navigation, TheHighestPanelShownTakesTheKeysAndPointerOnlyButtonsNever) {
    // The dialog opens while Middle has the focus, so the step below must move the focus to the
    // new panel without a key being pressed.
    dialog->SetActive(true);
    world.Step(1);
    EXPECT_EQ(Focused(), "Ok");
    Tap("Up");
    EXPECT_EQ(Focused(), "Ok") << "the panel below is out of reach";
    Tap("Return");
    EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});
    dialog->SetActive(false);
    world.Find("Main")->SetActive(false);
    world.Step(1);
    EXPECT_EQ(Focused(), "") << "the HUD's pause button takes no keys";
    Tap("Return");
    // The count stays at the one press of Ok, so Return without a focus pressed nothing.
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
}  // namespace kickstand
