// The menu's intro flight: hidden menu until 2.25 s after the request, the start button kept
// hidden while the flight plays, and the clip played on the animated object.

#include <gtest/gtest.h>

#include "rider/cameras/animation_camera_menu.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Drives the menu's intro component through a small scene, once with everything wired and once
// without a clip. The fixture wires these seven objects into the component's slots and runs one
// frame, so a test body begins with them hidden. A test then makes the request, steps the world
// and looks the objects up by name to see whether they have been revealed. Time moves only through
// those steps, which lets the reveal be pinned to an exact moment.
const char* const kRevealed[] = {"Boton1", "Boton2", "Boton3", "Boton4", "City", "Cono", "Moto"};

class IntroFlight : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](ks::World& w) {
            ks::GameObject& rig = w.CreateObject("Camera rig");
            auto clip = std::make_shared<ks::AnimationClip>();
            // The flight descends from y 10 to y 2 in 2 s, so a height above 2 shows the rig still
            // on its way.
            clip->AddPositionKey("", 0.0f, {0, 10, -20});
            clip->AddPositionKey("", 2.0f, {0, 2, -5});
            ks::GameObject& director = w.CreateObject("Intro");
            menu = &director.AddComponent<AnimationCameraMenu>();
            menu->objetoParaAnimar = &rig;
            menu->CamaraMov = clip;
            menu->BotonPantalla = &w.CreateObject("Tap to start");
            // Slot i takes the object named kRevealed[i], so both lists need the same order and
            // the loop's 7 must match their length.
            ks::Handle<ks::GameObject>* slots[] = {&menu->Boton1, &menu->Boton2, &menu->Boton3, &menu->Boton4,
                                                   &menu->City,   &menu->Cono,   &menu->Moto};
            for (int i = 0; i < 7; ++i) *slots[i] = &w.CreateObject(kRevealed[i]);
        });
        world.Step(1);
    }
    // True only if all seven agree with `shown`. With some shown and some hidden it is false for
    // either argument, so AllShown(false) is stricter than !AllShown(true).
    bool AllShown(bool shown) {
        for (const char* name : kRevealed) {
            // Find sees active objects only; hidden ones are reached through the component.
            const bool active = static_cast<bool>(world.Find(name));
            if (active != shown) return false;
        }
        return true;
    }

    ks::test::TestWorld world;
    AnimationCameraMenu* menu = nullptr;
};

TEST_F(IntroFlight, TheMenuIsHiddenUntilTheFlightIsRequested) {
    EXPECT_TRUE(AllShown(false));
    world.Simulate(5.0f);
    EXPECT_TRUE(AllShown(false)) << "no time counts before the button";
    EXPECT_FLOAT_EQ(menu->time, 0.0f);
    EXPECT_TRUE(world.Find("Tap to start"));
}

TEST_F(IntroFlight, TheButtonStartsTheClipAndKeepsTheStartButtonHidden) {
    ASSERT_TRUE(menu->CallOperation("StartAni1", "Animation1"));
    world.Step(1);
    ASSERT_TRUE(menu->animacionCamara);
    EXPECT_TRUE(menu->animacionCamara->IsPlaying("CamaraMov"));
    EXPECT_EQ(&menu->animacionCamara->gameObject(), menu->objetoParaAnimar.get());
    // Ani1 is 0 as long as no flight was requested, and 2 after the request and one frame.
    EXPECT_EQ(menu->Ani1, 2);
    EXPECT_FALSE(menu->BotonPantalla->activeSelf());
    // Shown again from outside, to tell a hide repeated on each frame from one done only at the
    // start.
    menu->BotonPantalla->SetActive(true);
    world.Step(1);
    EXPECT_FALSE(menu->BotonPantalla->activeSelf()) << "hidden again on every frame of the flight";
    EXPECT_GT(menu->objetoParaAnimar->transform().position().y, 2.0f) << "the rig is flying";
}

TEST_F(IntroFlight, RevealedAtTwoAndAQuarterSecondsNotBefore) {
    struct Case {
        int frames;
        float dt, last;
        bool shown;
        const char* why;
    };
    // 17 × 0.125 + 0.115 = 2.24 s, while 18 × 0.125 = 2.25 s. An eighth is exact in binary, so the
    // second sum lands on the limit without rounding, and the limit itself counts as reached.
    const Case cases[] = {
        {17, 0.125f, 0.115f, false, "2.24 s after the request"},
        {18, 0.125f, 0.0f, true, "2.25 s exactly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The framework has already called SetUp once. Calling it again gives each case a new
        // component with no time counted, and points `menu` at it.
        SetUp();
        menu->StartAni1("");
        world.Step(c.frames, c.dt);
        if (c.last > 0.0f) world.Step(1, c.last);
        EXPECT_TRUE(AllShown(c.shown));
    }
}

TEST_F(IntroFlight, SchoolButtonOnlyMarksItself) {
    ASSERT_TRUE(menu->CallOperation("BotonSchoolDown", "School"));
    EXPECT_EQ(menu->BotonSchool, 1);
    EXPECT_EQ(menu->Ani1, 0);
}

// Only City is wired among the revealed slots, so the reveal must also cope with the other slots
// being unset.
TEST(IntroFlightWithoutClip, SaysSoAndStillRevealsTheMenu) {
    ks::test::TestWorld world;
    AnimationCameraMenu* menu = nullptr;
    world.Build([&](ks::World& w) {
        menu = &w.CreateObject("Intro").AddComponent<AnimationCameraMenu>();
        menu->objetoParaAnimar = &w.CreateObject("Camera rig");
        menu->City = &w.CreateObject("City");
    });
    world.Step(1);
    EXPECT_TRUE(world.log().Contains(ks::LogLevel::Warning, "CamaraMov")) << world.Problems();
    menu->StartAni1("");
    world.Simulate(3.0f);
    EXPECT_TRUE(world.Find("City"));
}

}  // namespace
}  // namespace kickstand
