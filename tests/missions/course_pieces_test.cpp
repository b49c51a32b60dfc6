/*
 * Rides a probe through small physics scenes to check what gates, cones, fence sections and the
 * obstacle reset do when touched or called. Each test builds its objects with the probe parked at
 * kAway, teleports it into a trigger and steps the world so that the contact is delivered, then
 * reads which objects are active, where they stand or what is stored. The key gate and the finish
 * lift share only the saved value ON3, so they work in turn over successive frames. The obstacle
 * test has no probe and calls the reset directly.
 */
#include <gtest/gtest.h>

#include "bike/control_hub.h"
#include "mission_fixture.h"
#include "missions/checkpoint.h"
#include "missions/course_pieces.h"
#include "missions/finish_lift.h"
#include "missions/obstacle_reset.h"
#include "progress/saved_prefs.h"

namespace kickstand::missions::test {
namespace {

constexpr ks::Vector3 kGateAt{0, 1, 10};

TEST(Gates, APlainGateHandsOverToTheNextAtOnceAndOnlyForTheFinishCollider) {
    ks::test::TestWorld t;
    ks::Handle<ks::GameObject> gate, next;
    Probe probe;
    t.Build([&](ks::World& w) {
        gate = &TriggerObject(w, "C0", kGateAt);
        next = &TriggerObject(w, "C1", kGateAt + ks::Vector3{0, 0, 20});
        next->SetActive(false);
        Checkpoint& c = gate->AddComponent<Checkpoint>();
        c.present = gate;
        c.future = next;
        probe = Probe::Create(w, kAway);
    });
    // Without its tag the probe's finish collider no longer counts for the gate, which leaves just
    // the Player collider to touch it.
    probe.meta->SetTag("Untagged");
    probe.Teleport(kGateAt);
    t.Step(2);
    EXPECT_TRUE(gate->activeSelf()) << "the Player collider alone passes no gate";
    // The probe leaves for a frame before the tag is restored, because a gate reacts to an entry
    // and a probe already inside would not enter again.
    probe.Teleport(kAway);
    t.Step();
    probe.meta->SetTag("Moto_Meta");
    probe.Teleport(kGateAt);
    t.Step();
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(next->activeSelf());
}

TEST(Gates, TheKeyCheckpointLowersTheFinishNextFrameAndHidesAfterATenth) {
    ks::test::TestWorld t;
    ks::Handle<ks::GameObject> gate, next, finish;
    ks::Handle<Checkpoint3> key;
    Probe probe;
    // The value is stored before the level is built, so the 0 expected after the first step shows
    // that the lift resets it.
    SavedPrefs::SetInt("ON3", 1);  // left open by an earlier session
    t.Build([&](ks::World& w) {
        finish = &w.CreateObject("Meta19\u00BA");
        // The lift and the gate hold no reference to each other. The gate writes ON3 and the lift
        // acts on it, which is why the finish comes down a frame after the touch.
        w.CreateObject("Lift").AddComponent<CC3>().Meta = finish;
        gate = &TriggerObject(w, "C13", kGateAt);
        next = &TriggerObject(w, "C14", kGateAt + ks::Vector3{0, 0, 20});
        next->SetActive(false);
        key = &gate->AddComponent<Checkpoint3>();
        key->present = gate;
        key->future = next;
        probe = Probe::Create(w, kAway);
    });
    t.Step();
    EXPECT_EQ(SavedPrefs::GetInt("ON3"), 0) << "the lift closes the finish at level start";
    EXPECT_EQ(finish->transform().position(), LiftPositionsOf(3).high);

    probe.Teleport(kGateAt);
    t.Step();
    // The flag and the next gate change in the same frame as the touch; the finish and the gate's
    // own hiding follow later.
    EXPECT_EQ(SavedPrefs::GetInt("ON3"), 1);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(gate->activeSelf()) << "still in sight for a tenth of a second";
    t.Step();
    EXPECT_EQ(finish->transform().position(), LiftPositionsOf(3).low);
    t.Simulate(0.1f);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_EQ(key->Disable, 0);
}

TEST(Cones, AHitShowsThePanelAndPullsTheThrottleToFullBraking) {
    ks::test::TestWorld t;
    ks::Handle<controlHub> hub;
    ks::Handle<ks::GameObject> panel;
    Probe probe;
    t.Build([&](ks::World& w) {
        hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
        panel = &w.CreateObject("ConePanel");
        panel->SetActive(false);
        TriggerObject(w, "Cone1", kGateAt, {0.5f, 1, 0.5f}).AddComponent<ColisionCono>().PanelColision =
            panel;
        probe = Probe::Create(w, kAway);
    });
    // Full throttle is set first, so the -0.95 below can only come from the cone.
    hub->Vertical = 1.0f;
    probe.Teleport(kGateAt);
    t.Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(hub->Vertical, -0.95f);
    probe.Teleport(kAway);
    // Ten frames away from the cone show that leaving it undoes neither the braking nor the panel.
    t.Step(10);
    EXPECT_FLOAT_EQ(hub->Vertical, -0.95f) << "kept until a control writes it";
    EXPECT_TRUE(panel->activeSelf()) << "the scene hides it";
}

TEST(Sections, OverlappingSectionsEachFollowTheirOwnEntriesAndExits) {
    ks::test::TestWorld t;
    ks::Handle<ks::GameObject> fencesA, fencesB;
    Probe probe;
    t.Build([&](ks::World& w) {
        fencesA = &w.CreateObject("FencesA");
        fencesB = &w.CreateObject("FencesB");
        // A spans z 0 … 20, B spans z 10 … 30.
        TriggerObject(w, "SectionA", {0, 1, 10}, {6, 3, 20}).AddComponent<Section1>().Vallas = fencesA;
        TriggerObject(w, "SectionB", {0, 1, 20}, {6, 3, 20}).AddComponent<Section1>().Vallas = fencesB;
        probe = Probe::Create(w, kAway);
    });
    struct Step {
        const char* why;
        float z;
        bool a, b;
    };
    // The order matters, as each row starts from where the last one left the probe. The final row
    // jumps from outside into both at once: z 15 lies within 0 to 20 and within 10 to 30, so both
    // must open together.
    const Step ride[] = {
        {"before both", -10, false, false}, {"in A only", 5, true, false},   {"in both", 15, true, true},
        {"in B only", 25, false, true},     {"past both", 40, false, false}, {"back in both", 15, true, true},
    };
    for (const Step& s : ride) {
        SCOPED_TRACE(s.why);
        probe.Teleport({0, 1, s.z});
        t.Step(2);
        EXPECT_EQ(fencesA->activeSelf(), s.a);
        EXPECT_EQ(fencesB->activeSelf(), s.b);
    }
}

TEST(ObstacleReset, TwoCallsWithinATenthMakeOnePulseThatPinsTheCrates) {
    ks::test::TestWorld t;
    ks::Handle<PonerPosicionesObstaculos> reset;
    ks::Handle<ks::Rigidbody> crate;
    // The ground's top is at y 0 (centre -0.5, height 1), so a crate 1 unit high rests with its
    // centre at 0.5. Home is thus a resting place, and the crate does not drop once it is
    // released.
    const ks::Vector3 home{3, 0.5f, 3};
    t.Build([&](ks::World& w) {
        reset = &w.CreateObject("MagicUI").AddComponent<PonerPosicionesObstaculos>();
        ks::GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<ks::BoxCollider>().SetSize({50, 1, 50});
        ks::GameObject& c = w.CreateObject("Crate");
        c.transform().SetPosition(home);
        c.AddComponent<ks::BoxCollider>().SetSize({1, 1, 1});
        crate = &c.AddComponent<ks::Rigidbody>();
        c.AddComponent<InitialPosition>();
    });
    // The crate spends a frame at home before it is moved, since its starting place is the only
    // source for where it must return.
    t.Step();
    crate->SetPosition({8, 0.5f, 8});
    crate->SetVelocity({4, 0, 0});
    t.Step();

    reset->CallOperation("PonerPositions");
    // The second call comes 0.06 s into the first pulse. If it started the pulse again, more
    // frames would be counted below than the three that remain.
    t.Simulate(0.06f);
    reset->CallOperation("PonerPositions");
    int pulseFrames = 0;
    for (int i = 0; i < 20; ++i) {
        if (reset->PonerPosiciones == 1) ++pulseFrames;
        t.Step();
        // The flag is read again after the step, so the position is checked only in frames that
        // end with the pulse still on.
        if (reset->PonerPosiciones == 1) {
            EXPECT_NEAR((crate->transform().position() - home).magnitude(), 0.0f, 0.05f) << i;
        }
    }
    EXPECT_EQ(pulseFrames, 3) << "one pulse of just over 0.1 s from the first call";
    EXPECT_NEAR((crate->transform().position() - home).magnitude(), 0.0f, 0.05f);
    // The reset must also take away the 4 units per second given above; otherwise the crate would
    // slide off as soon as the pulse ends.
    EXPECT_LT(crate->velocity().magnitude(), 0.1f);
    EXPECT_EQ(t.Problems(), "");
}

}  // namespace
}  // namespace kickstand::missions::test
