/*
 * Checks that controls written to one hub reach a second hub through the mirror component. TwoHubs
 * builds both hubs, the mirror and a taker that reads the second hub, then steps once so that all
 * are running before a test writes. Held values are copied across, whereas a reverse request is
 * handed over and used up.
 */
#include "missions/level_hub_mirror.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Takes a reverse request on its physics tick, as a bike at a standstill does, and counts the toggles.
class ReverseTaker final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ReverseTaker"; }
    ks::Handle<controlHub> hub;
    int toggles = 0;
    void FixedUpdate() override {
        // Clearing the flag uses up the request, so toggles counts requests delivered, not ticks
        // on which the flag was seen.
        if (hub->reverse) {
            hub->reverse = false;
            ++toggles;
        }
    }
};

struct TwoHubs {
    explicit TwoHubs(ks::test::TestWorld& tw) {
        tw.Build([&](ks::World& world) {
            first = &world.CreateObject("gameScenario").AddComponent<controlHub>();
            second = &world.CreateObject("gameScenario1").AddComponent<controlHub>();
            // The mirror is handed neither hub here and has to locate both by itself.
            world.CreateObject("HubMirror").AddComponent<LevelHubMirror>();
            taker = &world.CreateObject("rigid_bike1").AddComponent<ReverseTaker>();
            taker->hub = second;
        });
        tw.Step();
    }
    ks::Handle<controlHub> first, second;
    ks::Handle<ReverseTaker> taker;
};

TEST(LevelHubMirror, BikeThreeFeelsEveryControlOfTheFirstHub) {
    ks::test::TestWorld tw;
    TwoHubs hubs(tw);
    hubs.first->Vertical = -0.95f;  // as a cone hit writes it
    hubs.first->Horizontal = 0.4f;
    hubs.first->VerticalMassShift = 0.3f;
    hubs.first->HorizontalMassShift = -0.2f;
    hubs.first->rearBrakeOn = true;
    hubs.first->restartBike = true;
    hubs.first->fullRestartBike = true;
    hubs.first->ESPOFF("");
    tw.Step();
    EXPECT_FLOAT_EQ(hubs.second->Vertical, -0.95f) << "a cone brakes bike 3";
    EXPECT_FLOAT_EQ(hubs.second->Horizontal, 0.4f);
    EXPECT_FLOAT_EQ(hubs.second->VerticalMassShift, 0.3f);
    EXPECT_FLOAT_EQ(hubs.second->HorizontalMassShift, -0.2f);
    EXPECT_TRUE(hubs.second->rearBrakeOn);
    EXPECT_TRUE(hubs.second->restartBike);
    EXPECT_TRUE(hubs.second->fullRestartBike);
    // The extra steps would expose an aid that switches itself back on after the first copy.
    tw.Step(3);
    EXPECT_FALSE(hubs.second->ESPMode) << "the stability aid follows, and stays off";
}

TEST(LevelHubMirror, OneReversePressTogglesOnce) {
    ks::test::TestWorld tw;
    TwoHubs hubs(tw);
    hubs.first->reverse = true;
    // Ten steps leave room for repeats. If the first hub kept its flag, the taker would clear its
    // own copy, receive it again and count more than one toggle.
    tw.Step(10);
    EXPECT_EQ(hubs.taker->toggles, 1);
    EXPECT_FALSE(hubs.first->reverse) << "moved, not copied";
    EXPECT_FALSE(hubs.second->reverse);
}

}  // namespace
}  // namespace kickstand
