/*
 * Checks how the hub settles its stability-aid flag on each frame and mirrors it on two indicator
 * objects. Commands reach the hub by a message to its object or straight through its command
 * field, and stepping the world applies them. The tests then read the flag back and look at which
 * indicator is active.
 */
#include "bike/control_hub.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace kickstand {
namespace {

struct HubScene {
    ks::Handle<controlHub> hub;
    ks::Handle<ks::GameObject> on;
    ks::Handle<ks::GameObject> off;
};

HubScene BuildHub(ks::test::TestWorld& tw) {
    HubScene s;
    tw.Build([&](ks::World& w) {
        ks::GameObject& scenario = w.CreateObject("gameScenario");
        controlHub& hub = scenario.AddComponent<controlHub>();
        hub.ESPActivo = &w.CreateObject("ESP on");
        hub.ESPINActivo = &w.CreateObject("ESP off");
        s.hub = &hub;
        s.on = hub.ESPActivo;
        s.off = hub.ESPINActivo;
    });
    return s;
}

// Checking both objects against the same flag catches a swapped pair as well as both showing or
// both hidden.
void ExpectIndicatorsShow(const HubScene& s, bool espOn) {
    EXPECT_EQ(s.on->activeSelf(), espOn);
    EXPECT_EQ(s.off->activeSelf(), !espOn) << "exactly one indicator shows";
}

TEST(ControlHub, WithoutAnEspCommandAToggleShowsAndStays) {
    ks::test::TestWorld tw;
    HubScene s = BuildHub(tw);
    tw.Step();
    ExpectIndicatorsShow(s, false);
    s.hub->ESPMode = true;
    // Several frames are stepped because the hub runs on each one: with no command given, it must
    // not write the flag back to its earlier value.
    tw.Step(3);
    EXPECT_TRUE(s.hub->ESPMode);
    ExpectIndicatorsShow(s, true);
}

TEST(ControlHub, EspButtonsForceTheAidOnEveryFrame) {
    struct Case {
        const char* operation;
        bool forced;
    };
    for (const Case c : {Case{"ESPON", true}, Case{"ESPOFF", false}}) {
        SCOPED_TRACE(c.operation);
        ks::test::TestWorld tw;
        HubScene s = BuildHub(tw);
        // Starting from the opposite value means the check can pass only if the hub itself writes
        // the flag. The message is sent once, so the later frames show that the command stays in
        // force.
        s.hub->ESPMode = !c.forced;
        ASSERT_TRUE(tw.world().SendMessage("gameScenario", c.operation, "ignored"));
        for (int frame = 0; frame < 3; ++frame) {
            s.hub->ESPMode = !c.forced;  // another control toggles it between frames
            tw.Step();
            EXPECT_EQ(s.hub->ESPMode, c.forced);
            ExpectIndicatorsShow(s, c.forced);
        }
    }
}

TEST(ControlHub, AnyOtherCommandValueOnlyRefreshesTheIndicators) {
    ks::test::TestWorld tw;
    HubScene s = BuildHub(tw);
    // The command field is set directly here, without a button message.
    s.hub->ESPONOFF = 3.0f;
    s.hub->ESPMode = true;
    tw.Step();
    EXPECT_TRUE(s.hub->ESPMode);
    ExpectIndicatorsShow(s, true);
}

TEST(ControlHub, MissingIndicatorIsReportedOnceAndTheOtherStillWorks) {
    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
    ks::Handle<ks::GameObject> off;
    tw.Build([&](ks::World& w) {
        hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
        off = &w.CreateObject("ESP off");
        // Only one of the two indicators is assigned. The missing one must not stop the hub from
        // updating the other, and five frames must give one warning, not five.
        hub->ESPINActivo = off;
    });
    tw.Step(5);
    EXPECT_EQ(tw.log().Count(ks::LogLevel::Warning), 1) << tw.Problems();
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(FindControlHub("gameScenario") == hub);
    // The lookup needs the exact object name, and an unknown name gives an empty handle.
    EXPECT_FALSE(FindControlHub("gameScenario1"));
}

}  // namespace
}  // namespace kickstand
