// Crossings: the phase routine's timing, a pause freezing it, lamp groups that need all four objects.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "support/test_world.h"
#include "world/lights_control.h"
#include "world/traffic_light_control.h"

namespace kickstand {
namespace {

// Builds a crossing with lamp heads on two axes, advances game time in quarter-second frames and
// compares each head with a three-letter picture of its lamps. A head is three child objects whose
// active state stands for lit or dark, and the crossing's phase routine switches them. The
// separate test for lightsControl uses active states in the same way, for a street lamp of four
// parts. Since frames are 0.25 s long, phases are sampled one frame before or after a change.
lightBox MakeHead(ks::World& w, const std::string& name) {
    ks::GameObject& head = w.CreateObject(name);
    lightBox box;
    box.redLight = &w.CreateObject(name + "Red", &head.transform());
    box.yellowLight = &w.CreateObject(name + "Yellow", &head.transform());
    box.greenLight = &w.CreateObject(name + "Green", &head.transform());
    return box;
}

/// "RYG" with '-' for a dark lamp.
std::string Shows(const lightBox& b) {
    std::string s;
    s += b.redLight->activeSelf() ? 'R' : '-';
    s += b.yellowLight->activeSelf() ? 'Y' : '-';
    s += b.greenLight->activeSelf() ? 'G' : '-';
    return s;
}

class TrafficLightTest : public ::testing::Test {
protected:
    // The z axis has two heads whatever the argument, so passing 0 leaves one axis empty with the
    // other complete.
    void Build(int xHeads) {
        tw.Build([&](ks::World& w) {
            lights = &w.CreateObject("Crossing").AddComponent<TrafficLightControl>();
            lights->lightTime = 10.0f;
            lights->transitionTime = 2.0f;
            for (int i = 0; i < xHeads; ++i) lights->xAxis.push_back(MakeHead(w, "X" + std::to_string(i)));
            for (int i = 0; i < 2; ++i) lights->zAxis.push_back(MakeHead(w, "Z" + std::to_string(i)));
        });
    }
    /// Steps to this game time (s) in 0.25 s frames.
    void RunTo(float seconds) {
        while (ks::Time::time() < seconds - 1e-4f) tw.Step(1, 0.25f);
    }

    ks::test::TestWorld tw;
    TrafficLightControl* lights = nullptr;
};

TEST_F(TrafficLightTest, GreenTenSecondsEachWayWithTwoSecondsOfYellowBetween) {
    Build(2);
    struct Case {
        float at;
        const char* x;
        const char* z;
        const char* why;
    };
    // One round lasts 10 + 2 + 10 + 2 = 24 s, so the last row shows the cycle starting over. Rows
    // must stay in rising order because the clock runs on from one to the next.
    const Case cases[] = {
        {0.25f, "--G", "R--", "x green first"},
        {9.75f, "--G", "R--", "still x green just before 10 s"},
        {10.25f, "-Y-", "-Y-", "yellow both ways at 10 s, no all-red"},
        {12.25f, "R--", "--G", "z green at 12 s"},
        {22.25f, "-Y-", "-Y-", "yellow again at 22 s"},
        {24.25f, "--G", "R--", "x green again at 24 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RunTo(c.at);
        for (const lightBox& b : lights->xAxis) EXPECT_EQ(Shows(b), c.x);
        for (const lightBox& b : lights->zAxis) EXPECT_EQ(Shows(b), c.z);
    }
}

TEST_F(TrafficLightTest, APauseHoldsThePhase) {
    Build(1);
    RunTo(9.0f);
    ks::Time::SetTimeScale(0.0f);
    // Had these 25 s counted, the clock would stand at 34 s, which is 10 s into the second round
    // and already yellow.
    tw.Step(100, 0.25f);
    EXPECT_EQ(Shows(lights->xAxis[0]), "--G") << "25 s of real time at time scale 0";
    ks::Time::SetTimeScale(1.0f);
    // Five frames add 1.25 s to the 9 s from before the pause, giving 10.25 s, so the green phase
    // resumes with its remaining second and does not start afresh.
    tw.Step(5, 0.25f);
    EXPECT_EQ(Shows(lights->xAxis[0]), "-Y-");
}

// An empty axis must neither raise an error nor stop the routine before it gets to the other one.
// Both z heads are read, so switching just the first would fail too.
TEST_F(TrafficLightTest, WithoutXHeadsTheZHeadsStillSwitch) {
    Build(0);
    RunTo(0.25f);
    EXPECT_EQ(Shows(lights->zAxis[1]), "R--");
    RunTo(12.25f);
    EXPECT_EQ(Shows(lights->zAxis[0]), "--G");
    EXPECT_EQ(Shows(lights->zAxis[1]), "--G");
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Error), 0) << tw.Problems();
}

TEST(LightsControl, SwitchesAllFourOrNoneWhenOneIsMissing) {
    ks::test::TestWorld tw;
    lightsControl *full = nullptr, *partial = nullptr;
    std::vector<ks::GameObject*> partialParts;
    tw.Build([&](ks::World& w) {
        for (lightsControl** slot : {&full, &partial}) {
            ks::GameObject& lamp = w.CreateObject("Lamp");
            lightsControl& c = lamp.AddComponent<lightsControl>();
            c.volumetricLight = &w.CreateObject("Cone", &lamp.transform());
            c.lightSource = &w.CreateObject("Light", &lamp.transform());
            c.lensFlare = &w.CreateObject("Flare", &lamp.transform());
            c.halo = &w.CreateObject("Halo", &lamp.transform());
            // Two states are turned on and the light source is left at its default, so creation
            // has to show both an active and an inactive part.
            c.volumetricLightStatus = true;
            c.haloStatus = true;
            *slot = &c;
        }
        partialParts = {partial->volumetricLight.get(), partial->lightSource.get(), partial->lensFlare.get()};
        // Cleared inside the build callback, so the handle is already empty when the initial
        // states are applied. The three remaining parts are remembered beforehand for checking.
        partial->halo.reset();
    });
    tw.Step();
    EXPECT_TRUE(full->volumetricLight->activeSelf()) << "creation applies the initial states";
    EXPECT_FALSE(full->lightSource->activeSelf());
    EXPECT_TRUE(full->halo->activeSelf());
    for (ks::GameObject* part : partialParts)
        EXPECT_TRUE(part->activeSelf()) << "untouched: " << part->name();

    // The arguments follow the order cone, light, flare, halo. They reverse the three states
    // checked after creation, so a call that did nothing would be noticed.
    full->SetLights(false, true, true, false);
    EXPECT_FALSE(full->volumetricLight->activeSelf());
    EXPECT_TRUE(full->lightSource->activeSelf());
    EXPECT_TRUE(full->lensFlare->activeSelf());
    EXPECT_FALSE(full->halo->activeSelf());
    // The remaining parts are still active, so asking for everything off would show if even one of
    // them were switched.
    partial->SetLights(false, false, false, false);
    for (ks::GameObject* part : partialParts) EXPECT_TRUE(part->activeSelf()) << "one missing: none change";
}

}  // namespace
}  // namespace kickstand
