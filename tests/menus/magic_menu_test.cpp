// The main menu's views: the garage button and the garage's back button switch views under a short
// cover; "MotoCarnet" above 2 unlocks equipping bike 1; the menu always runs at full speed.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "menus/fade_cover.h"
#include "menus/magic_menu.h"
#include "progress/saved_prefs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// At 0.02 s a step, the 0.3 s cover lasts about 15 frames and the 0.2 s wait for the garage about
// 10.
constexpr float kDt = 0.02f;

class Menu : public ::testing::Test {
protected:
    // The request is set before the first step, so Build(1) starts the menu in the garage without
    // any button being pressed.
    void Build(int motosMenu = 0) {
        world.Build([&](ks::World& w) {
            ks::GameObject& o = w.CreateObject("Menu");
            menu = &o.AddComponent<MagicMenu>();
            menu->MotosMenu = motosMenu;
            // Each object is named after the field it fills, because Shown() finds it by that
            // name. The first entry spells out std::pair so that the plain braced ones after it
            // take the same type.
            for (auto [slot, name] : {std::pair{&menu->Moto, "Moto"},
                                      {&menu->Moto1, "Moto1"},
                                      {&menu->Moto2, "Moto2"},
                                      {&menu->Edificios, "Edificios"},
                                      {&menu->BGarage, "BGarage"},
                                      {&menu->CamaraPrincipal, "CamaraPrincipal"},
                                      {&menu->CamaraGarage, "CamaraGarage"},
                                      {&menu->PanelMoto1, "PanelMoto1"},
                                      {&menu->FadeOffObj, "FadeOffObj"},
                                      {&menu->Candado, "Candado"},
                                      {&menu->Explicacion, "Explicacion"}})
                *slot = &w.CreateObject(name);
            // The cover and the bike panel start hidden and the rest start shown, so a later
            // change in either direction is the menu's own work.
            menu->FadeOffObj->SetActive(false);
            menu->PanelMoto1->SetActive(false);
            menu->FadeOff = MakeFadeClip(0.3f);
            ks::GameObject& equip = w.CreateObject("EquiparMoto1");
            menu->EquiparMoto1 = &equip.AddComponent<ks::Button>();
        });
        world.Step(1, kDt);
    }
    // A hidden object and an absent one both give false, so a misspelt name would satisfy an
    // EXPECT_FALSE. Keep the names equal to those in Build.
    bool Shown(const char* name) { return static_cast<bool>(world.Find(name)); }
    // Seconds the cover shows from now on (stepping at most `limit`).
    float CoverSeconds(float limit = 2.0f) {
        float shown = 0.0f;
        // The loop runs to the limit even after the cover has gone. Callers count on that: two
        // seconds also outlast the held request, so the final views can be checked right after it.
        for (float t = 0.0f; t < limit; t += kDt) {
            world.Step(1, kDt);
            if (Shown("FadeOffObj")) shown += kDt;
        }
        return shown;
    }

    ks::test::TestWorld world;
    MagicMenu* menu = nullptr;
};

TEST_F(Menu, CreationHidesTheGarageAndRunsTimeAtFullSpeed) {
    // Set before Build, so the 1.0 expected below can only come from the menu starting up.
    ks::Time::SetTimeScale(0.0f);  // as a paused ride leaves it
    Build();
    EXPECT_FLOAT_EQ(ks::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("Moto1"));
    EXPECT_FALSE(Shown("Moto2"));
    EXPECT_FALSE(Shown("CamaraGarage"));
    EXPECT_TRUE(Shown("Moto"));
    ASSERT_TRUE(menu->OffFade);
    EXPECT_TRUE(menu->OffFade->GetState("FadeOff"));
}

TEST_F(Menu, TheGarageBackButtonReturnsUnderACoverOfAboutAThirdOfASecond) {
    Build(1);
    ASSERT_TRUE(Shown("CamaraGarage"));
    EXPECT_FALSE(Shown("Moto"));
    ASSERT_TRUE(menu->CallOperation("BotonMotoBack"));
    const float cover = CoverSeconds();
    // The tolerance accepts 14 to 16 counted frames (0.28 to 0.32 s); 13 or 17 frames (0.26 or
    // 0.34 s) fail.
    EXPECT_NEAR(cover, 0.3f, 0.03f) << "the fade step runs twice a frame";
    EXPECT_TRUE(Shown("Moto"));
    EXPECT_TRUE(Shown("CamaraPrincipal"));
    EXPECT_FALSE(Shown("CamaraGarage"));
    EXPECT_FALSE(Shown("PanelMoto1"));
    EXPECT_EQ(menu->MotosMenu, 0) << "the request is held 0.2 s, then cleared";
}

TEST_F(Menu, TheGarageButtonFadesThenShowsTheGarage) {
    Build();
    ASSERT_TRUE(menu->CallOperation("BotonGarage"));
    world.Step(1, kDt);
    EXPECT_TRUE(Shown("FadeOffObj"));
    EXPECT_FALSE(Shown("CamaraGarage")) << "the cover goes up first";
    // With the frame already stepped, 0.22 s have passed since the press, enough for the views to
    // have switched.
    world.Simulate(0.2f, kDt);
    EXPECT_TRUE(Shown("CamaraGarage"));
    EXPECT_TRUE(Shown("Moto1"));
    EXPECT_TRUE(Shown("PanelMoto1"));
    EXPECT_FALSE(Shown("BGarage"));
    EXPECT_FALSE(Shown("Moto2"));
    EXPECT_TRUE(menu->garageView());
}

TEST_F(Menu, TheRidingLicenceUnlocksBikeOne) {
    struct Case {
        int stored;  // < 0: absent
        bool unlocked;
        const char* why;
    };
    for (const Case& c : {Case{-1, false, "no licence stored"}, Case{2, false, "level 2 is not enough"},
                          Case{3, true, "level 3 unlocks"}}) {
        SCOPED_TRACE(c.why);
        // The key is deleted in each round so that the case without a licence really reads an
        // absent key, whatever was stored before.
        SavedPrefs::DeleteKey("MotoCarnet");
        if (c.stored >= 0) SavedPrefs::SetInt("MotoCarnet", c.stored);
        Build();
        world.Step(1, kDt);
        EXPECT_EQ(menu->EquiparMoto1->enabled(), c.unlocked);
        EXPECT_EQ(Shown("Candado"), !c.unlocked);
        EXPECT_EQ(Shown("Explicacion"), !c.unlocked);
    }
}

}  // namespace
}  // namespace kickstand
