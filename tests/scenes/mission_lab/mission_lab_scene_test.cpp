// The MissionLab as a player gets it: every object the missions look up is there, wired and unique;
// the stop zones and T3's lift stand on the flat where the game fixes them, with ground at the
// full-restart point too; the lanes keep clear of each other's triggers; a straight ride passes
// mission 1 and is paid once, Retry puts everything back, T3 runs gate by gate into its lowered
// finish, and ten minutes of random riding log nothing wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "bike/bike_initial_position.h"
#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "lab_ride.h"
#include "missions/checkpoint.h"
#include "missions/course_pieces.h"
#include "missions/finish_lift.h"
#include "missions/magic_ui.h"
#include "missions/numbered_finish.h"
#include "missions/obstacle_reset.h"
#include "missions/scored_finish.h"
#include "progress/magic_coins.h"
#include "progress/wallet.h"
#include "scenes/mission_lab/lab_behaviours.h"
#include "scenes/mission_lab/lab_course.h"
#include "scenes/mission_lab/lab_layout.h"

namespace kickstand {
namespace {

namespace m = missions;
using ks::Vector3;
using test::LabRide;

// Distance over the ground with height left out, so (0, 5, 0) and (3, 1, 4) are 5 m apart.
float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(MissionLabScene, HoldsEveryObjectTheMissionsFindOnceAndWired) {
    LabRide lab;
    EXPECT_EQ(lab.tw.world().activeScene().name(), "MissionLab");
    EXPECT_TRUE(lab.On<controlHub>("gameScenario"));
    EXPECT_TRUE(lab.On<LabAdsStandIn>("ADS"));
    EXPECT_TRUE(lab.On<MagicUI>("MagicUI"));
    EXPECT_TRUE(lab.On<m::PonerPosicionesObstaculos>("MagicUI"));
    // ASSERT rather than EXPECT, because the next line reads through the handle.
    ASSERT_TRUE(lab.On<MagicCoins>("MagicCoins"));
    EXPECT_TRUE(lab.On<MagicCoins>("MagicCoins")->coinsText);
    EXPECT_TRUE(lab.bike->GetComponent<BikeInitialPosition>());

    // A lookup by name hands back one object and would hide a duplicate. Counting every name shows
    // both a missing object (0) and a doubled one (2 or more).
    std::map<std::string, int> names;
    lab.tw.world().ForEachObject([&](ks::GameObject& o) { ++names[o.name()]; });
    // 19 is T3's component number. It shares the timer checks here but not the panel loop below,
    // since its finish shows its result on PanelMeta instead of a winner and a loser panel.
    for (int n : {1, 6, 15, 19}) {
        const m::Mission& mission = m::MissionByComponent(n);
        SCOPED_TRACE(std::string(mission.finish));
        EXPECT_EQ(names[std::string(mission.startLine)], 1);
        EXPECT_EQ(names[std::string(mission.finish)], 1);
        // Asking for the base type lets one loop cover the missions' different timer classes.
        ks::Handle<m::RunTimer> timer = lab.On<m::RunTimer>(mission.startLine);
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->TextTime);
        EXPECT_TRUE(timer->CruzoMeta1) << "the timer found its finish";
        EXPECT_EQ(timer->TextTime->text, "0.00");
    }
    for (const char* unique : {"ADS", "MagicUI", "MagicCoins", "gameScenario", "rigid_bike", "Main Camera"})
        EXPECT_EQ(names[unique], 1) << unique;
    for (int n : {1, 6, 15}) {
        ks::Handle<m::NumberedFinish> f = lab.On<m::NumberedFinish>(m::MissionByComponent(n).finish);
        ASSERT_TRUE(f) << n;
        EXPECT_TRUE(f->PanelGanador && f->PanelPerdedor && f->TiempoMeta && f->TextCoins && f->TextPrimary)
            << n;
        EXPECT_FALSE(f->PanelGanador->activeSelf());
    }
    EXPECT_TRUE(lab.FinishOf<m::Meta15>(15)->Block) << "15 has its block";
    EXPECT_TRUE(lab.FinishOf<m::Meta6>(6)->rb) << "the stop zone reads the bike's speed";

    ks::Handle<m::Meta19> t3 = lab.FinishOf<m::Meta19>(19);
    ASSERT_TRUE(t3);
    // The size is asserted before the list is indexed; the gates are C0 to C26.
    ASSERT_EQ(t3->C.size(), 27u);
    int active = 0;
    for (const auto& gate : t3->C) active += gate->activeSelf() ? 1 : 0;
    // The count and the check on C[0] belong together: one gate is showing, and it is the first.
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(t3->C[0]->activeSelf());
    EXPECT_TRUE(t3->C[kT3KeyGate]->GetComponent<m::Checkpoint3>()) << "the key checkpoint partway";
    EXPECT_TRUE(lab.tw.world().FindObjectOfType<m::CC3>());
    // With no best saved the text is a single space, not an empty string, and NoHighscore is shown
    // alongside it.
    EXPECT_EQ(t3->Highscore->text, " ") << "no best on a first visit";
    EXPECT_TRUE(t3->NoHighscore->activeSelf());
    EXPECT_EQ(lab.tw.Problems(), "");
}

TEST(MissionLabScene, TheFixedPositionsLieOnTheFlatWithGroundAtTheRestartPoint) {
    LabRide lab;
    const Vector3 zone6 = m::FinishVariantOf(6).stopZone->low, zone15 = m::FinishVariantOf(15).stopZone->low,
                  lift3 = m::LiftPositionsOf(3).low;
    // The three places must share one flat, so each pair may lie at most 80 m apart, measured
    // without height.
    EXPECT_LE(Flat(zone6, zone15), 80.0f);
    EXPECT_LE(Flat(zone6, lift3), 80.0f);
    EXPECT_LE(Flat(zone15, lift3), 80.0f);
    struct Spot {
        const char* why;
        Vector3 at;
        float groundMin, groundMax;
    };
    // Four of the spots need ground within 0.1 m of height 3. The restart point stands at height 1
    // over lower ground, so it gets its own, wider range.
    const Spot spots[] = {
        {"Meta6's zone", zone6, 2.9f, 3.1f},
        {"Meta15's zone", zone15, 2.9f, 3.1f},
        {"CC3's finish", lift3, 2.9f, 3.1f},
        {"the full-restart point", {0, 1, -11}, -0.5f, 0.6f},
        {"the bike's start", lab::kBikeStart, 2.9f, 3.1f},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.why);
        ks::RaycastHit hit;
        // The ray starts 2 m above the spot and reaches 20 m down; for the restart point that is
        // from y 3 to y -17. A miss ends the test, since there would be no hit point to compare.
        ASSERT_TRUE(ks::Physics::Raycast(s.at + Vector3{0, 2, 0}, Vector3::down(), hit, 20.0f));
        EXPECT_GE(hit.point.y, s.groundMin);
        EXPECT_LE(hit.point.y, s.groundMax);
    }
}

TEST(MissionLabScene, LanesKeepClearOfEachOthersTriggers) {
    LabRide lab;
    // Each group's trigger volumes, the moving finishes where they stand when they judge.
    std::map<std::string, std::vector<ks::Bounds>> groups;
    // Gathers the trigger boxes of an object and its children, leaving solid colliders out. A
    // failed ASSERT leaves only this lambda, so a missing object fails the test while the
    // remaining groups are still collected.
    auto add = [&](const std::string& group, std::string_view object) {
        ks::Handle<ks::GameObject> o = lab.tw.Find(object);
        ASSERT_TRUE(o) << object;
        for (ks::BoxCollider* b : o->GetComponentsInChildren<ks::BoxCollider>(true))
            if (b->isTrigger()) groups[group].push_back(b->bounds());
    };
    add("1", "Linea de Salida");
    add("1", "Meta1\u00BA");
    add("6", "Linea de Salida6");
    add("15", "Linea de Salida15");
    add("T3", "Linea de Salida19");
    for (int i = 0; i < 27; ++i) {
        // Only C0 is active after loading, so each gate is switched on before its volumes are
        // gathered.
        lab.FinishOf<m::Meta19>(19)->C[i]->SetActive(true);
        add("T3", "C" + std::to_string(i));
    }
    // The finishes are judged at their low positions, not where they stand at load; T3's, for one,
    // starts above y 50. Their volumes are therefore written out here, and nothing ties these
    // sizes to the real colliders, so a change to one has to be made in the other.
    groups["6"].push_back({m::FinishVariantOf(6).stopZone->low, {4, 4.4f, 4}});
    groups["15"].push_back({m::FinishVariantOf(15).stopZone->low, {4, 4.4f, 4}});
    groups["15"].push_back({lab::kBlock15, {13, 2.6f, 0.8f}});
    groups["T3"].push_back({m::LiftPositionsOf(3).low, {1.5f, 6, 10}});
    add("sections", "SectionA");
    add("sections", "SectionB");
    // All cones go into one group, so they are compared with the lanes but not with each other.
    for (int i = 1; i <= lab::kConeCount; ++i) add("cones", "Cone" + std::to_string(i));
    // Starting b just after a compares each pair of groups once and never a group with itself. Six
    // groups make 15 pairs, and volumes of the same lane may overlap.
    for (auto a = groups.begin(); a != groups.end(); ++a)
        for (auto b = std::next(a); b != groups.end(); ++b)
            for (const ks::Bounds& x : a->second)
                for (const ks::Bounds& y : b->second)
                    EXPECT_FALSE(x.Intersects(y))
                        << a->first << " meets " << b->first << " at " << x.center.x << ", " << x.center.z;
}

TEST(MissionLabScene, AStraightRidePassesMissionOneAndIsPaidOnceThenRetryPutsItBack) {
    LabRide lab;
    ks::Handle<m::Meta1> finish = lab.FinishOf<m::Meta1>(1);
    lab.tw.Press("Up");
    // Twelve seconds with the throttle held must cover the start line, the run and the finish; the
    // later checks all rest on that crossing.
    lab.Ride(12.0f);
    lab.tw.Release("Up");
    EXPECT_EQ(finish->MetaCruzada, 1) << "the bike rode through the finish";
    EXPECT_TRUE(finish->PanelGanador->activeSelf()) << "run time " << finish->TiempoB;
    EXPECT_EQ(SavedPrefs::GetInt("Passed1"), 1);
    EXPECT_EQ(SavedPrefs::GetInt("Control1"), 1);
    EXPECT_EQ(Wallet::Balance(), finish->PrimaryCoins);
    EXPECT_EQ(lab.On<LabAdsStandIn>("ADS")->interstitials, 1);
    // The bike rolls on for five seconds after being judged. A finish that paid again in that time
    // would raise the balance.
    lab.Ride(5.0f);
    EXPECT_EQ(Wallet::Balance(), finish->PrimaryCoins) << "paid once";
    EXPECT_EQ(lab.On<MagicCoins>("MagicCoins")->coinsText->text, std::to_string(finish->PrimaryCoins));

    // The retry goes through the keyboard like a player's: the key is down for one step, then
    // released, and two more steps pass before the reset is read.
    lab.tw.Press("Backspace");
    lab.tw.Step();
    lab.tw.Release("Backspace");
    lab.tw.Step(2);
    EXPECT_FALSE(finish->PanelGanador->activeSelf());
    EXPECT_EQ(finish->MetaCruzada, 0);
    EXPECT_EQ(lab.TimerOf<m::Crono>(1)->TextTime->text, "0.00");
    EXPECT_LT(Flat(lab.bike->transform().position(), lab::kBikeStart), 1.0f) << "the bike back at its start";
    EXPECT_EQ(SavedPrefs::GetInt("ON3"), 0);

    lab.Ride(1.0f);  // let it settle on its wheels
    lab.tw.Press("Up");
    lab.Ride(12.0f);
    // Control1 counts passes and survives the retry. The first pass paid PrimaryCoins, and the
    // second adds SecundaryCoins, so the wallet holds the sum of both.
    EXPECT_EQ(SavedPrefs::GetInt("Control1"), 2);
    EXPECT_EQ(Wallet::Balance(), finish->PrimaryCoins + finish->SecundaryCoins) << "the later-pass reward";
    EXPECT_EQ(lab.tw.Problems(), "");
}

TEST(MissionLabScene, RetryPutsAFallenRiderBackOnAtTheStart) {
    LabRide lab;
    ks::Handle<MyBike> bike = lab.bike->GetComponent<MyBike>();
    // A roll of 85 degrees puts the bike all but flat on its side, and the second that follows
    // gives the crash time to be noticed.
    lab.bike->transform().SetPositionAndRotation({500, 4, 500}, ks::Quaternion::Euler(0, 30, 85));
    lab.Ride(1.0f);
    // Without a real crash first, the check below that crashed is false would prove nothing.
    ASSERT_TRUE(bike->crashed) << "lying on its side";
    lab.tw.Press("Backspace");
    lab.tw.Step();
    lab.tw.Release("Backspace");
    lab.Ride(1.5f);
    EXPECT_FALSE(bike->crashed);
    EXPECT_LT(Flat(lab.bike->transform().position(), lab::kBikeStart), 1.0f);
    const ks::Vector3 e = lab.bike->transform().eulerAngles();
    // DeltaAngle folds the roll to its shortest turn, so a lean reported as 355 degrees counts as
    // 5 and stays inside the limit.
    EXPECT_LT(std::abs(ks::Mathf::DeltaAngle(e.z, 0.0f)), 10.0f) << "upright";
    EXPECT_EQ(lab.tw.Problems(), "");
}

TEST(MissionLabScene, T3RunsGateByGateIntoItsLoweredFinish) {
    LabRide lab;
    ks::Handle<m::Meta19> t3 = lab.FinishOf<m::Meta19>(19);
    const std::vector<GatePlacement> gates = T3Gates();
    // The bike's root rides 1 m above the ground, so this is added to each ground position before
    // a teleport.
    const Vector3 up{0, 1, 0};
    lab.Teleport(lab::kLineT3 + up, 90);
    lab.tw.Step(2);
    ASSERT_EQ(lab.TimerOf<m::Crono19>(19)->StartCronoB, 1) << "T3's run started";
    for (std::size_t i = 0; i < gates.size(); ++i) {
        SCOPED_TRACE("gate " + std::to_string(i));
        ASSERT_TRUE(t3->C[i]->activeSelf());
        // The height is read before gate i is passed. The finish is therefore still up when i
        // equals kT3KeyGate, and must be down from the next gate on.
        EXPECT_EQ(t3->transform().position().y > 50.0f, static_cast<int>(i) <= kT3KeyGate)
            << "the finish drops once the key checkpoint is passed";
        lab.Teleport(gates[i].position + up, gates[i].yaw);
        lab.tw.Step(2);
        // Two steps are enough to hide an ordinary gate, but the key gate is still showing then,
        // so the expected value depends on the index.
        EXPECT_EQ(t3->C[i]->activeSelf(), static_cast<int>(i) == kT3KeyGate) << "passed gates hide";
    }
    // A step lasts 0.02 s, as 30000 of them make the ten minutes of the random ride. Six steps add
    // 0.12 s, which by itself outlasts the key gate's tenth.
    lab.tw.Step(6);
    EXPECT_FALSE(t3->C[kT3KeyGate]->activeSelf()) << "the key gate hides a tenth after its pass";
    // Were the first limit 40 s, the run would stand at 41 s: too slow for objective 1, and in
    // time for the other two only while their limits leave that extra second.
    lab.TimerOf<m::Crono19>(19)->Tiempo = t3->TiempoABatir[0] + 1.0f;  // objectives 2 and 3, not 1
    // A step of zero length runs the updates without adding to the time just set.
    lab.tw.Step(1, 0.0f);                                              // the finish copies that time
    lab.Teleport(m::LiftPositionsOf(3).low + Vector3{0, -2, 0}, 270);
    lab.tw.Step(2);
    ASSERT_EQ(t3->MetaCruzada, 1);
    EXPECT_TRUE(t3->PanelMeta->activeSelf());
    EXPECT_EQ((std::array{t3->Tick[0]->activeSelf(), t3->Tick[1]->activeSelf(), t3->Tick[2]->activeSelf()}),
              (std::array{false, true, true}));
    // Each objective met pays its own coins in the same crossing, so the first objective's share
    // must be absent.
    EXPECT_EQ(Wallet::Balance(), t3->Coins[1] + t3->Coins[2]);
    EXPECT_EQ(t3->Highscore->text, t3->TiempoMeta->text);
    EXPECT_FALSE(t3->NoHighscore->activeSelf());
    EXPECT_EQ(SavedPrefs::GetInt("PrimerGuardadoHighscore3"), 1);

    lab.tw.Press("Backspace");
    lab.tw.Step();
    lab.tw.Step();
    EXPECT_GT(t3->transform().position().y, 50.0f) << "the retry raises the finish again";
    EXPECT_TRUE(t3->C[0]->activeSelf());
    // Gate 5 stands as a sample for the later gates, which must stay hidden until the run reaches
    // them.
    EXPECT_FALSE(t3->C[5]->activeSelf());
    EXPECT_EQ(lab.tw.Problems(), "");
}

TEST(MissionLabScene, TenMinutesOfRandomRidingLogNoWarning) {
    LabRide lab;
    // Up fills two of the fourteen slots, so it is drawn twice as often as any other key and the
    // bike keeps moving.
    const char* keys[] = {"Up", "Up", "Down", "Left", "Right", "2", "X",
                          "F",  "V",  "Q",    "E",    "Z",     "R", "Backspace"};
    bool held[std::size(keys)] = {};
    // The fixed seed makes each run press the same keys, so a failure can be repeated.
    uint32_t state = 2024u;
    // A linear congruential generator on wrapping 32-bit arithmetic. Its lowest bits repeat after
    // very few draws, the last one simply alternating, so the shift drops eight of them before the
    // remainder picks a key.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    for (int tick = 0; tick < 30000; ++tick) {
        // Every 15 steps, or 0.3 s, two draws each flip a key between held and released. If both
        // land on the same slot they cancel out with no step in between.
        if (tick % 15 == 0)
            for (int flips = 0; flips < 2; ++flips) {
                const std::size_t k = next() % std::size(keys);
                held[k] = !held[k];
                held[k] ? lab.tw.Press(keys[k]) : lab.tw.Release(keys[k]);
            }
        lab.tw.Step();
    }
    const Vector3 p = lab.bike->transform().position();
    // A simulation that has blown up shows as NaN or infinity in the position, even if nothing was
    // logged.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_EQ(lab.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
