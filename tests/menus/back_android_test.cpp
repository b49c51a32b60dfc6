// The menu's back key: a press shows only the main panel, a second press within the window or a
// longer hold opens the exit panel, and in the garage it returns to the main view.

#include <gtest/gtest.h>

#include "menus/back_android.h"
#include "menus/magic_menu.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Fifty frames to the second, so a press of 0.1 s is five frames long.
constexpr float kDt = 0.02f;

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        // Panel1 starts hidden and the other five shown, the opposite of what a press should
        // leave, so a press that did nothing would be noticed.
        world.Build([&](ks::World& w) {
            ks::GameObject& o = w.CreateObject("Menu");
            back = &o.AddComponent<BackAndroid>();
            // Pointers to the handles let one loop fill the six numbered fields.
            ks::Handle<ks::GameObject>* panels[] = {&back->Panel1, &back->Panel2, &back->Panel3,
                                                    &back->Panel4, &back->Panel5, &back->Panel6};
            for (int i = 0; i < 6; ++i) *panels[i] = &w.CreateObject("Panel" + std::to_string(i + 1));
            back->Panel1->SetActive(false);
            back->PanelSalir = &w.CreateObject("PanelSalir");
            back->PanelSalir->SetActive(false);
        });
        // Gives the component a first frame before any key arrives.
        world.Step(1, kDt);
    }
    // Holds Escape for `seconds`, then lets go and waits one frame.
    void Press(float seconds) {
        world.Press("Escape");
        world.Simulate(seconds, kDt);
        world.Release("Escape");
        // This frame lets the release be seen, and makes a press last `seconds` plus 0.02 s in
        // all, which the timing of a second press has to allow for.
        world.Step(1, kDt);
    }
    // Relies on Find passing over inactive objects: a panel that exists but is switched off counts
    // as not shown.
    bool Shown(const char* name) { return static_cast<bool>(world.Find(name)); }

    ks::test::TestWorld world;
    // Points into the world and is set anew by each build.
    BackAndroid* back = nullptr;
};

TEST_F(BackKey, PressesAndHoldsOpenTheExitPanelOnlyWithinTheWindow) {
    struct Case {
        float secondPressAt;  // after the first press started; < 0: none
        float firstHold;
        bool exitPanel;
        const char* why;
    };
    // The cases lie on both sides of each limit: 1 s and 2 s for the second press, 0.1 s and 0.3 s
    // for the hold.
    const Case cases[] = {
        {-1.0f, 0.1f, false, "a short press shows the main panel only"},
        {1.0f, 0.1f, true, "a second press 1 s later opens the exit panel"},
        {2.0f, 0.1f, false, "a second press 2 s later is a first press again"},
        {-1.0f, 0.3f, true, "a 0.3 s hold opens the exit panel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // GoogleTest has already called SetUp once for the whole test. Calling it again gives each
        // case new panels and a key with no earlier press.
        SetUp();
        Press(c.firstHold);
        EXPECT_TRUE(Shown("Panel1"));
        for (const char* p : {"Panel2", "Panel3", "Panel4", "Panel5", "Panel6"}) EXPECT_FALSE(Shown(p)) << p;
        if (c.secondPressAt >= 0.0f) {
            // Takes off the time the first press used, so that the second starts at the stated
            // moment: for 1 s, 0.1 held + 0.02 after the release + 0.88 here.
            world.Simulate(c.secondPressAt - c.firstHold - kDt, kDt);
            Press(0.1f);
        }
        EXPECT_EQ(Shown("PanelSalir"), c.exitPanel);
    }
}

TEST_F(BackKey, TheExitPanelQuitsOrCloses) {
    Press(0.3f);
    ASSERT_TRUE(Shown("PanelSalir"));
    ASSERT_TRUE(back->CallOperation("CerrarPanelSalir"));
    EXPECT_FALSE(Shown("PanelSalir"));
    // Checked before ExitApp, so that the quit seen below can only come from ExitApp.
    EXPECT_FALSE(world.world().quitRequested());
    ASSERT_TRUE(back->CallOperation("ExitApp"));
    EXPECT_TRUE(world.world().quitRequested());
    EXPECT_TRUE(world.log().Contains("AppCerrada"));
}

TEST_F(BackKey, InTheGarageViewTheKeyReturnsToTheMainView) {
    MagicMenu* menu = nullptr;
    // Builds another menu in which `back` has a MagicMenu and none of the panels set, so the key
    // has to work with those handles empty.
    world.Build([&](ks::World& w) {
        ks::GameObject& o = w.CreateObject("Menu");
        menu = &o.AddComponent<MagicMenu>();
        menu->Moto = &w.CreateObject("Moto");
        menu->Moto1 = &w.CreateObject("Moto1");
        menu->CamaraPrincipal = &w.CreateObject("CamaraPrincipal");
        menu->CamaraGarage = &w.CreateObject("CamaraGarage");
        menu->PanelMoto1 = &w.CreateObject("PanelMoto1");
        // Makes the menu open in the garage view, which the ASSERT below confirms before the key
        // is pressed.
        menu->MotosMenu = 1;
        back = &o.AddComponent<BackAndroid>();
        back->menu = menu;
    });
    world.Step(2, kDt);
    ASSERT_TRUE(menu->garageView());
    Press(0.1f);
    // One frame more than Press waits, to leave the menu time to change its view.
    world.Step(1, kDt);
    EXPECT_FALSE(menu->garageView());
    EXPECT_TRUE(Shown("Moto"));
    EXPECT_TRUE(Shown("CamaraPrincipal"));
    EXPECT_FALSE(Shown("PanelMoto1"));
}

}  // namespace
}  // namespace kickstand
