// The day-night cycle: day at creation, night about Interval + FadeTime later with the lamps on, day
// again after a second hold and fade, and the shared materials back to day on quit.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "support/test_world.h"
#include "world/lights_control.h"
#include "world/time_transition.h"

namespace kickstand {
namespace {

// Runs the cycle in small frames and samples the sky blend, sun intensity, window emission and
// lamp state at chosen times. SetUp wires one sun, one street lamp and two materials that the
// fixture also holds, so the tests read the very objects the cycle writes to. With a hold of 30 s
// and a fade of 10 s, the first fade runs from 30 to 40 s, night lasts until 70 s and the way back
// ends at 80 s. A blend of 1 means day and 0 means night.
class TimeTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Build([&](ks::World& w) {
            sun = &w.CreateObject("Sun").AddComponent<ks::Light>();
            ks::GameObject& lamp = w.CreateObject("Lamp");
            lamps = &lamp.AddComponent<lightsControl>();
            lamps->volumetricLight = &w.CreateObject("Cone", &lamp.transform());
            lamps->lightSource = &w.CreateObject("Light", &lamp.transform());
            lamps->lensFlare = &w.CreateObject("Flare", &lamp.transform());
            lamps->halo = &w.CreateObject("Halo", &lamp.transform());
            cycle = &w.CreateObject("DayNight").AddComponent<TimeTransition>();
            cycle->BuildingsMaterial = buildings;
            cycle->EmissionTexture = windows;
            // The red part is 1.0, so reading that channel alone gives the emission as a fraction
            // from 0 to 1.
            cycle->EmmisionOn = ks::Color(1.0f, 0.8f, 0.5f);
            cycle->mainLight = sun;
            cycle->minLightIntensity = 0.1f;
            cycle->maxLightIntensity = 1.5f;
            cycle->FadeTime = 10.0f;
            cycle->Interval = 30.0f;
            cycle->sky = sky;
            cycle->LightControledObjects = {&lamp};
        });
    }
    void RunTo(float seconds) {
        while (ks::Time::time() < seconds - 1e-4f) tw.Step(1, 0.1f);
    }
    float Blend() const { return sky->GetFloat("_Blend"); }
    float Emission() const { return buildings->GetColor("_EmissionColor").r; }
    bool LampOn() const { return lamps->lightSource->activeSelf(); }

    ks::test::TestWorld tw;
    std::shared_ptr<ks::Material> buildings = ks::LitMaterial(ks::Color::white());
    std::shared_ptr<ks::Material> sky = std::make_shared<ks::Material>("Sky");
    std::shared_ptr<ks::Texture2D> windows = std::make_shared<ks::Texture2D>(4, 4);
    ks::Light* sun = nullptr;
    lightsControl* lamps = nullptr;
    TimeTransition* cycle = nullptr;
};

TEST_F(TimeTransitionTest, HoldsDayFadesToNightHoldsAndFadesBack) {
    tw.Step(1, 0.1f);
    EXPECT_EQ(buildings->GetTexture("_EmissionMap"), windows) << "the window map goes on at creation";
    EXPECT_FLOAT_EQ(Blend(), 1.0f) << "day at creation";
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_FLOAT_EQ(Emission(), 0.0f);
    EXPECT_FALSE(LampOn());

    RunTo(29.0f);
    EXPECT_FLOAT_EQ(Blend(), 1.0f) << "still day during the hold";
    // Halfway through the fade the blend should be near 0.5; the wide band allows for a few frames
    // of drift.
    RunTo(35.0f);
    EXPECT_GT(Blend(), 0.3f) << "fading";
    EXPECT_LT(Blend(), 0.7f);

    // One second past the nominal end of the fade, so whole frames and rounding have settled and
    // exact night can be expected.
    RunTo(41.0f);
    EXPECT_FLOAT_EQ(Blend(), 0.0f) << "night about 40 s after creation";
    EXPECT_NEAR(sun->intensity, 0.1f, 1e-4f);
    EXPECT_NEAR(Emission(), 1.0f, 1e-4f) << "windows lit";
    EXPECT_TRUE(LampOn()) << "the lamps take their configured states as the day fade begins";

    RunTo(70.0f);
    EXPECT_FLOAT_EQ(Blend(), 0.0f) << "night holds";
    RunTo(81.5f);
    EXPECT_NEAR(Blend(), 1.0f, 0.02f) << "day again about 80 s after creation";
    EXPECT_NEAR(sun->intensity, 1.5f, 0.03f);
    EXPECT_NEAR(Emission(), 0.0f, 0.02f);
}

TEST_F(TimeTransitionTest, QuittingPutsTheSharedMaterialsBackToDay) {
    // Night is reached first because in daylight the quit hook would have nothing visible to undo.
    // The materials are shared objects that live on after the cycle, so without this reset they
    // would keep their night look.
    RunTo(41.0f);
    ASSERT_FLOAT_EQ(Blend(), 0.0f);
    tw.world().RunQuitHooks();
    EXPECT_FLOAT_EQ(Blend(), 1.0f);
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    EXPECT_FLOAT_EQ(Emission(), 0.0f);
    EXPECT_FALSE(LampOn());
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Info, "session ended"));
}

}  // namespace
}  // namespace kickstand
