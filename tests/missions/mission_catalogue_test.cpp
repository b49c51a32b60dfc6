/*
 * Checks the mission table first against names written out by hand, then against itself. One test
 * looks up a few missions by id and compares their fields with literals; the other walks the whole
 * table for repeated names and for ids that lead to the wrong entry. Neither builds a world or
 * reads a saved value, so a failure here points at the table or its lookup functions.
 */
#include "missions/mission_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kickstand::missions {
namespace {

// A T mission has two numbers. Scene names such as the line, finish and timer use its component,
// which goes on after 16, while its saved keys use the T digit: T2 is component 18, so its timer
// is "Crono18" and its best time "Highscore2".
TEST(MissionCatalogue, NamesMatchTheSavedDataAndSceneLayout) {
    // Written out by hand: a rename here breaks every player's progress or every level's wiring.
    struct Row {
        const char* why;
        const char* id;
        int component;
        const char* startLine;
        const char* finish;
        const char* timer;
        const char* loadFlag;
        // Numbered rows fill only the first slot, T rows one slot per objective, so T2's third key
        // is "PassedT2o3".
        std::array<const char*, 3> passed;
        std::array<const char*, 3> count;
        const char* best;
        const char* first;
        const char* open;
        const char* checkpoint;
        const char* lift;
    };
    const Row rows[] = {
        {"mission 1 carries no number on its line and timer",
         "1",
         1,
         "Linea de Salida",
         "Meta1\u00BA",
         "Crono",
         "cargar1int",
         {"Passed1", "", ""},
         {"Control1", "", ""},
         "",
         "",
         "",
         "",
         ""},
        {"the last numbered mission",
         "16",
         16,
         "Linea de Salida16",
         "Meta16\u00BA",
         "Crono16",
         "cargar16int",
         {"Passed16", "", ""},
         {"Control16", "", ""},
         "",
         "",
         "",
         "",
         ""},
        {"T1's keys carry no digit",
         "T1",
         17,
         "Linea de Salida17",
         "Meta17\u00BA",
         "Crono17",
         "cargarT1",
         {"PassedT1o1", "PassedT1o2", "PassedT1o3"},
         {"Control1o1", "Control1o2", "Control1o3"},
         "Highscore",
         "PrimerGuardadoHighscore",
         "ON",
         "Checkpoint1",
         "CC1"},
        {"T2 appends 2",
         "T2",
         18,
         "Linea de Salida18",
         "Meta18\u00BA",
         "Crono18",
         "cargarT2",
         {"PassedT2o1", "PassedT2o2", "PassedT2o3"},
         {"Control2o1", "Control2o2", "Control2o3"},
         "Highscore2",
         "PrimerGuardadoHighscore2",
         "ON2",
         "Checkpoint2",
         "CC2"},
        {"the last T mission",
         "T9",
         25,
         "Linea de Salida25",
         "Meta25\u00BA",
         "Crono25",
         "cargarT9",
         {"PassedT9o1", "PassedT9o2", "PassedT9o3"},
         {"Control9o1", "Control9o2", "Control9o3"},
         "Highscore9",
         "PrimerGuardadoHighscore9",
         "ON9",
         "Checkpoint9",
         "CC9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Mission* m = FindMission(r.id);
        // Has to be fatal, since the lines below dereference the pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->component, r.component);
        // Compares addresses: both lookups must lead to the same table entry, not to two equal
        // ones.
        EXPECT_EQ(&MissionByComponent(r.component), m);
        EXPECT_EQ(m->startLine, r.startLine);
        EXPECT_EQ(m->finish, r.finish);
        EXPECT_EQ(m->runTimer, r.timer);
        EXPECT_EQ(m->loadFlag, r.loadFlag);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(m->passed[j], r.passed[j]) << j;
            EXPECT_EQ(m->passCount[j], r.count[j]) << j;
        }
        EXPECT_EQ(m->bestTime, r.best);
        EXPECT_EQ(m->firstResult, r.first);
        EXPECT_EQ(m->finishOpen, r.open);
        EXPECT_EQ(m->keyCheckpoint, r.checkpoint);
        EXPECT_EQ(m->finishLift, r.lift);
    }
    // Operation names outside the rows. T1's drops its digit, and T3's reset counts by component,
    // 16 + 3 = 19.
    EXPECT_EQ(FindMission("1")->startTrigger, "StartCrono");
    EXPECT_EQ(FindMission("1")->resetOperation, "ResetMeta");
    EXPECT_EQ(FindMission("T1")->setHighscore, "SetHighscore");
    EXPECT_EQ(FindMission("T3")->resetOperation, "ResetMeta19");
}

TEST(MissionCatalogue, EveryNameIsUniqueAndEveryIdFound) {
    // Shared by all missions and kinds of name, so a saved key that equals an object name fails as
    // well.
    std::set<std::string_view> names;
    int scored = 0;
    for (const Mission& m : kMissions) {
        SCOPED_TRACE(std::string(m.id));
        // Two missions with the same id would fail here, because one id can lead to only one
        // address.
        EXPECT_EQ(FindMission(m.id), &m);
        for (std::string_view n : {m.startLine, m.finish, m.loadFlag, m.passed[0], m.passCount[0]})
            EXPECT_TRUE(names.insert(n).second) << n;
        if (m.kind == MissionKind::Scored) {
            ++scored;
            EXPECT_EQ(m.component, 16 + m.t);
            EXPECT_GT(m.gates, 0);
            for (std::string_view n : {m.bestTime, m.firstResult, m.finishOpen, m.passed[2], m.passCount[2]})
                EXPECT_TRUE(names.insert(n).second) << n;
        }
    }
    EXPECT_EQ(scored, 9);
    EXPECT_EQ(ScoredMission(3).gates, 27);
    EXPECT_EQ(ScoredMission(8).gates, 29);
    // 0 and 17 lie just outside the numbered ids, T0 and T10 just outside the T ids. 17 is also
    // T1's component, which must not work as an id.
    for (const char* unknown : {"0", "17", "T0", "T10", "t1", "Meta1\u00B0", ""})
        EXPECT_EQ(FindMission(unknown), nullptr) << unknown;
    // Needs the set filled by the loop above, so it holds for the names gathered from every
    // mission.
    EXPECT_FALSE(names.count("Linea de Salida1")) << "mission 1's line has no digit";
    EXPECT_FALSE(names.count("Highscore1")) << "T1's best time has no digit";
}

}  // namespace
}  // namespace kickstand::missions
