/*
 * Builds the Level scene in a test world and judges it from outside, through object names,
 * component state and stored preferences. The usual path opens the scene with a mission id, or
 * null for none, steps the world at 60 Hz or lets the autopilot ride to the end, then looks
 * objects up again and compares. The mission catalogue, the start poses and the times table supply
 * the expected values, so a change in those tables moves the expectations too. Two cases need no
 * world and check only how a mission id from the command line is accepted or refused.
 */
#include "scenes/level/level_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <map>
#include <string>

#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/app/app_options.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "level_run.h"
#include "missions/autopilot.h"
#include "missions/cargar_nivel1.h"
#include "missions/finish_lift.h"
#include "missions/level_launch.h"
#include "missions/level_mission_times.h"
#include "missions/level_retry.h"
#include "missions/level_start_poses.h"
#include "missions/mission_catalogue.h"
#include "missions/numbered_finish.h"
#include "missions/run_timer.h"
#include "missions/timer.h"
#include "scenes/level/level_autopilot_run.h"
#include "scenes/level/level_command_line.h"
#include "scenes/level/level_course_roads.h"
#include "scenes/level/level_ridden_bike.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

using test::LevelRun;

// Three simulated seconds give the bike time to drop and settle before it is measured, so a bike
// that slides away or sinks through the pad fails here as well as one placed wrongly.
TEST(LevelScene, WithNoMissionChosenTheBikeWaitsOnTheRestPadAndNothingIsShown) {
    LevelRun level(nullptr);
    level.tw.Simulate(3.0f, 1.0f / 60.0f);
    const ks::Handle<CargarNivel1> setup = level.tw.world().FindObjectOfType<CargarNivel1>();
    ASSERT_TRUE(setup);
    EXPECT_FALSE(setup->chosen());
    for (const LevelMissionSlot& slot : setup->missions) {
        EXPECT_FALSE(slot.Canvas->activeSelf()) << slot.Canvas->name();
        EXPECT_FALSE(slot.Pista->activeSelf()) << slot.Pista->name();
    }
    // Distance is taken across the ground only, and height is checked apart with its own
    // tolerance, because the bike's origin need not sit exactly at the rest point's height once it
    // stands.
    const ks::Vector3 at = level.tw.Find("rigid_bike")->transform().position();
    EXPECT_LT(std::hypot(at.x - kLevelRestPoint.x, at.z - kLevelRestPoint.z), 0.5f);
    EXPECT_NEAR(at.y, kLevelRestPoint.y, 0.4f) << "standing on the pad";
    EXPECT_EQ(level.tw.Problems(), "");
}

// Named counts sleeping objects too, while NamedActive counts the awake ones. A duplicate name
// would make a lookup by name ambiguous, so the count must be exactly 1 and not merely above zero.
TEST(LevelScene, EveryNameTheGameLooksUpIsThereOnce) {
    LevelRun level("T1");
    for (const char* name : {"gameScenario", "rigid_bike", "MagicUI", "MagicCoins", "ADS", "Main Camera"})
        EXPECT_EQ(level.NamedActive(name), 1) << name;
    // Bike 3's set-up exists once, asleep while bike 0 rides.
    for (const char* name : {"gameScenario1", "rigid_bike1"}) {
        EXPECT_EQ(level.Named(name), 1) << name;
        EXPECT_EQ(level.NamedActive(name), 0) << name;
    }
    // Start line, finish and Pista are required just for missions whose course is built. The loop
    // after this one asks for a Canvas for each mission in the catalogue, built or not.
    for (const std::string_view id : BuiltCourseIds()) {
        const missions::Mission& m = *missions::FindMission(id);
        EXPECT_EQ(level.Named(m.startLine), 1) << m.startLine;
        EXPECT_EQ(level.Named(m.finish), 1) << m.finish;
        EXPECT_EQ(level.Named("Canvas" + std::string(id)), 1);
        EXPECT_EQ(level.Named("Pista" + std::string(id)), 1);
    }
    for (const missions::Mission& m : missions::kMissions)
        EXPECT_EQ(level.Named("Canvas" + std::string(m.id)), 1);
}

TEST(LevelScene, TheTCoursesHoldTheirGatesInOrder) {
    for (const char* id : {"T1", "T5"}) {
        SCOPED_TRACE(id);
        LevelRun level(id);
        const missions::Mission& m = *missions::FindMission(id);
        const ks::Handle<ks::GameObject> pista = level.tw.Find("Pista" + std::string(id));
        ASSERT_TRUE(pista);
        // The counter moves on only when a child bears the next expected name, so the total proves
        // order as well as number. Children C0, C2, C1 would give 2: C0 counts, C2 is passed over
        // while C1 is awaited, then C1 counts.
        int gates = 0;
        for (ks::Transform* child : pista->transform().children())
            if (child->gameObject().name() == "C" + std::to_string(gates)) ++gates;
        EXPECT_EQ(gates, m.gates);
        // Find passes over inactive objects: C1 was counted among the children above, yet must not
        // be found here, because later gates sleep until their turn.
        EXPECT_TRUE(level.tw.Find("C0")) << "the chain starts at its first gate";
        EXPECT_FALSE(level.tw.Find("C1"));
    }
}

// Position and heading are compared with literal numbers instead of the start pose table, so a
// wrong entry in that table is caught too. The heading reads as 340 and not -20.
TEST(LevelScene, ChoosingT4PutsTheBikeAtItsPoseAndShowsOnlyItsCanvas) {
    LevelRun level("T4");
    const ks::Vector3 at = level.tw.Find("rigid_bike")->transform().position();
    EXPECT_NEAR(at.x, 1278.402f, 0.2f);
    EXPECT_NEAR(at.z, 1197.25f, 0.2f);
    EXPECT_NEAR(level.tw.Find("rigid_bike")->transform().eulerAngles().y, 340.0f, 0.5f);
    const ks::Handle<CargarNivel1> setup = level.tw.world().FindObjectOfType<CargarNivel1>();
    // Each slot is compared with its own id, so the check fails both when the T4 canvas is hidden
    // and when another one is shown.
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        EXPECT_EQ(setup->missions[i].Canvas->activeSelf(), LevelMissionId(i) == "T4") << LevelMissionId(i);
}

// One case per mission, so the suite rides them in parallel; a mission without a course yet skips.
class EveryCourse : public ::testing::TestWithParam<std::string_view> {};

// Rides the mission twice on one LevelRun. Preferences carry over from the first visit to the
// second, which is what separates the first-pass reward from the later one and lets the pass
// counts reach 2.
TEST_P(EveryCourse, TheAutopilotPassesItPaysOnceAndStoresTheBest) {
    const std::string_view id = GetParam();
    const std::vector<std::string_view> built = BuiltCourseIds();
    if (std::find(built.begin(), built.end(), id) == built.end())
        GTEST_SKIP() << "no course for " << id << " yet";
    const LevelMissionTable times = LoadLevelMissionTimes();
    {
        const missions::Mission& m = *missions::FindMission(id);
        const LevelMissionTimes& t = times[*FindLevelMission(id)];
        float runTimes[2];
        LevelRun level(nullptr);
        for (int visit = 0; visit < 2; ++visit) {
            level.Open(std::string(id).c_str(), true);
            // The balance is read before the ride and subtracted afterwards, so the check sees
            // what this visit paid, whatever was earned earlier.
            const int coinsBefore = level.tw.prefs().GetInt("coins");
            level.RideToTheEnd();
            const AutopilotVerdict& verdict = LastAutopilotVerdict();
            ASSERT_TRUE(verdict.finished);
            EXPECT_TRUE(verdict.passed) << verdict.line;
            // Takes the number that follows "run_time=", whose length is the 9 added to the found
            // position; stof stops at the first character that cannot belong to the number.
            runTimes[visit] = std::stof(verdict.line.substr(verdict.line.find("run_time=") + 9));
            // The ride must beat the strictest time, but not by too much. With a strictest time of
            // 50 s the run has to last between 40 and 48.5 s, so a course that became too short or
            // too easy fails as surely as one that became too slow.
            EXPECT_GE(runTimes[visit], 0.80f * t.strictest()) << verdict.line;
            EXPECT_LE(runTimes[visit], 0.97f * t.strictest()) << verdict.line;
            const int paid = level.tw.prefs().GetInt("coins") - coinsBefore;
            // A numbered mission pays a single sum. A scored one pays for its three objectives at
            // once, because a ride within the strictest time meets them all; on the second visit
            // each of them pays zeroCoins, hence the factor 3.
            if (m.kind == missions::MissionKind::Numbered) {
                EXPECT_EQ(paid, visit == 0 ? t.firstPass : t.laterPass) << "paid once per run";
                EXPECT_EQ(level.tw.prefs().GetInt(m.passCount[0]), visit + 1);
            } else {
                EXPECT_EQ(paid, visit == 0
                                    ? t.objectiveRewards[0] + t.objectiveRewards[1] + t.objectiveRewards[2]
                                    : 3 * t.zeroCoins);
                // This holds on both visits because the two rides take equal time, so the second
                // neither improves on the stored best nor falls behind it.
                EXPECT_NEAR(level.tw.prefs().GetFloat(m.bestTime), runTimes[visit], 0.02f)
                    << "the best is stored";
                for (std::size_t j = 0; j < 3; ++j)
                    EXPECT_EQ(level.tw.prefs().GetInt(m.passCount[j]), visit + 1);
            }
            EXPECT_EQ(level.tw.prefs().GetInt(m.passed[0]), 1);
            EXPECT_EQ(level.tw.Problems(), "");
        }
        // The comparison is exact on purpose: state left over from the first visit, or a step that
        // depends on real time, would show up as a difference.
        EXPECT_EQ(runTimes[0], runTimes[1]) << "the same mission twice gives the same time";
    }
}

// Supplies the last part of the test's name, so mission T4 can be picked with a filter ending in
// MissionT4.
std::string MissionCaseName(const ::testing::TestParamInfo<std::string_view>& info) {
    return "Mission" + std::string(info.param);
}

// Lists the whole catalogue and not just the built courses, so a mission without a course appears
// as skipped instead of vanishing from the results. The views point into kMissions.
std::vector<std::string_view> AllMissionIds() {
    std::vector<std::string_view> ids;
    for (const missions::Mission& m : missions::kMissions) ids.push_back(m.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Level, EveryCourse, ::testing::ValuesIn(AllMissionIds()), MissionCaseName);

// An empty result means the start may go on; a value is the exit code. Both a missing mission and
// a valid one give the empty result, and T10, one past the last T mission, gives 2.
TEST(LevelCommandLine, ABadMissionExitsTwoBeforeAnythingStarts) {
    ks::AppOptions options;
    EXPECT_FALSE(CheckLevelCommandLine(options)) << "no mission asked";
    options.mission = "T5";
    EXPECT_FALSE(CheckLevelCommandLine(options));
    options.mission = "T10";
    EXPECT_EQ(CheckLevelCommandLine(options), 2);
}

// The accepted ids are the ends of the two ranges, 1 to 16 and T1 to T9. The refused ones lie one
// step outside them, differ in case, or carry extra text, which proves that the whole string is
// matched and not a prefix of it.
TEST(LevelCommandLine, OnlyTheGamesMissionsStart) {
    for (const char* id : {"1", "16", "T1", "T9"}) EXPECT_TRUE(ParseMissionChoice(id).mission) << id;
    for (const char* bad : {"0", "17", "T0", "T10", "t1", "", "1;rm", "../T1"}) {
        const MissionChoice c = ParseMissionChoice(bad);
        EXPECT_FALSE(c.mission) << bad;
        EXPECT_NE(c.error.find(std::string("'") + bad + "'"), std::string::npos) << c.error;
    }
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

// Passes a mission, retries it and compares the scene with a fresh start, once for a plain number
// and once for a T mission. The ride has to pass first, otherwise there would be little to put
// back.
TEST(LevelRetry, PutsTheMissionBackToItsStart) {
    for (const char* id : {"1", "T1"}) {
        SCOPED_TRACE(id);
        test::LevelRun level(id, true);
        const missions::Mission& m = *missions::FindMission(id);
        level.RideToTheEnd();
        ASSERT_TRUE(LastAutopilotVerdict().passed);
        // Left enabled, the autopilot could ride off again during the wait below, and the timer
        // and position checks would then see a new run.
        level.tw.world().FindObjectOfType<MissionAutopilot>()->SetEnabled(false);
        const ks::Handle<LevelRetry> retry =
            level.tw.Find("Canvas" + std::string(id))->GetComponent<LevelRetry>();
        ASSERT_TRUE(retry);
        retry->Retry();
        // The wait outlasts the 0.1 s restart pulse, so the flag has dropped and the bike has been
        // put back before anything is read.
        level.tw.Simulate(0.3f, 1.0f / 60.0f);

        const ks::Handle<ks::GameObject> line = level.tw.Find(m.startLine);
        const missions::RunTimer* timer = missions::FindRunTimer(*line, m);
        EXPECT_EQ(timer->Tiempo, 0.0f);
        EXPECT_EQ(timer->TextTime->text, "0.00");
        const ks::Handle<ks::GameObject> finish = level.tw.Find(m.finish);
        EXPECT_EQ(missions::FindFinishLine(*finish, m)->MetaCruzada, 0);
        for (const ks::Handle<ks::GameObject>& panel : retry->panels) EXPECT_FALSE(panel->activeSelf());
        const ks::Vector3 at = level.tw.Find("rigid_bike")->transform().position();
        const ks::Vector3 start = kStartPoses[*FindLevelMission(id)].position;
        EXPECT_LT(std::hypot(at.x - start.x, at.z - start.z), 0.5f);
        EXPECT_FALSE(level.tw.Find("gameScenario")->GetComponent<controlHub>()->restartBike)
            << "a 0.1 s pulse";
        // A scored mission also has to undo its course: the finish closes and rises again, the
        // first gate wakes and the last one sleeps. Gates count from zero, so the last is C
        // followed by gates - 1.
        if (m.kind == missions::MissionKind::Scored) {
            EXPECT_EQ(level.tw.prefs().GetInt(m.finishOpen), 0);
            EXPECT_NEAR(finish->transform().position().y, missions::LiftPositionsOf(m.t).high.y, 0.01f);
            EXPECT_TRUE(level.tw.Find("C0"));
            EXPECT_FALSE(level.tw.Find("C" + std::to_string(m.gates - 1)));
        }
    }
}

TEST(LevelRetry, NextOpensTheLevelOnTheNextMission) {
    test::LevelRun level("T9");
    // Next opens the level by its scene name, so the name has to be registered in this world
    // before the call.
    level.tw.world().scenes().Register(kLevelScene, BuildLevel);
    level.tw.Find("CanvasT9")->AddComponent<LevelRetry>().mission = *FindLevelMission("T9");
    level.tw.Step();
    level.tw.Find("CanvasT9")->GetComponent<LevelRetry>()->Next();
    // The load takes effect while the world steps. The set-up object is looked up only afterwards,
    // because the earlier one belongs to the scene that was left.
    level.tw.Step(2);
    const ks::Handle<CargarNivel1> setup = level.tw.world().FindObjectOfType<CargarNivel1>();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->chosen(), FindLevelMission("1")) << "T9 is followed by 1";
    // The old choice must be cleared along with the new one being written, or two missions would
    // stand chosen at once.
    EXPECT_EQ(level.tw.prefs().GetInt("cargarT9"), 0);
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

TEST(LevelCones, AHitShowsTheConePanelWithAFullGaugeAndRetryStandsTheConeUp) {
    test::LevelRun level("1");
    const ks::Handle<ks::GameObject> hit = level.tw.Find("ConeHit1");
    ASSERT_TRUE(hit);
    const ks::Handle<ks::GameObject> cone = level.tw.Find("Cone1");
    ASSERT_TRUE(cone);
    const ks::Vector3 coneStart = cone->transform().position();
    // Ride into the first cone.
    ks::Transform& bike = level.tw.Find("rigid_bike")->transform();
    // The bike is placed 3 units short of the hit zone and pushed by hand, which makes the contact
    // independent of engine, steering and autopilot.
    bike.SetPosition(hit->transform().position() + ks::Vector3{0.0f, 0.7f, -3.0f});
    // At 0.05 a step the 3 units take 60 steps; the limit of 120 lets the bike go as far again
    // past the zone before the test gives up.
    for (int i = 0; i < 120 && !level.tw.Find("PanelColision"); ++i) {
        bike.SetPosition(bike.position() + ks::Vector3{0.0f, 0.0f, 0.05f});
        level.tw.Step(1, 1.0f / 60.0f);
    }
    const ks::Handle<ks::GameObject> panel = level.tw.Find("PanelColision");
    ASSERT_TRUE(panel) << "the cone panel shows";
    level.tw.Step(1, 1.0f / 60.0f);
    const ks::Handle<Timer> gauge = panel->transform().Find("Gauge")->gameObject().GetComponent<Timer>();
    EXPECT_EQ(gauge->timeText->text, " 10");
    // A second passes between hit and retry so that the cone can move; standing within 0.05 of its
    // first position afterwards is then the work of the retry.
    level.tw.Simulate(1.0f, 1.0f / 60.0f);
    level.tw.Find("Canvas1")->GetComponent<LevelRetry>()->Retry();
    level.tw.Simulate(0.3f, 1.0f / 60.0f);
    EXPECT_FALSE(level.tw.Find("PanelColision"));
    EXPECT_LT(ks::Vector3::Distance(cone->transform().position(), coneStart), 0.05f);
}

}  // namespace
}  // namespace kickstand

namespace kickstand {
namespace {

// Runs mission 4 once with bike 0 and once with bike 3 awake, and checks that the stop zone holds
// the body of the bike that is ridden.
TEST(LevelScene, TheStopZoneWatchesTheBikeTheSelectionWakes) {
    for (int chosen : {0, 3}) {
        SCOPED_TRACE(chosen);
        ks::test::TestWorld tw;
        // Options and mission choice are set ahead of the build because the scene picks them up as
        // it starts; the empty options replace whatever an earlier test in the same process had
        // set.
        SetLevelRunOptions({});
        WriteMissionChoice(*FindLevelMission("4"));
        tw.Build(
            [&](ks::World& world) {
                // The bikes exist only once the level is built, so the swap has to follow this
                // call, yet stay inside the callback to come ahead of the first step.
                BuildLevel(world);
                if (chosen == 3) {
                    // As the bike selection does for "SelectMoto" 3, before the first frame.
                    const ks::Handle<LevelRiddenBike> ridden = world.FindObjectOfType<LevelRiddenBike>();
                    ridden->bikes[0]->SetActive(false);
                    ridden->bikes[3]->SetActive(true);
                }
            },
            kLevelScene);
        tw.Step();
        const ks::Handle<LevelRiddenBike> ridden = tw.world().FindObjectOfType<LevelRiddenBike>();
        ASSERT_TRUE(ridden);
        const ks::Handle<ks::GameObject> bike = ridden->bikes[static_cast<std::size_t>(chosen)];
        EXPECT_EQ(ridden->ridden(), bike);
        const missions::Mission& m = *missions::FindMission("4");
        // The cast gives null for a finish of another kind, which the assertion below catches
        // before rb is read.
        const auto* zone =
            dynamic_cast<missions::NumberedFinish*>(missions::FindFinishLine(*tw.Find(m.finish), m));
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->rb.get(), bike->GetComponent<ks::Rigidbody>().get());
    }
}

}  // namespace
}  // namespace kickstand
