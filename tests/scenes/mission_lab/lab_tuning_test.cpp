/*
 * Checks the lab's tuning loader from both sides: the shipped data file must load without logging
 * an error and give positive times, and damaged JSON must be reported while the defaults stay in
 * force. Each test captures the log around a load or a parse, then looks at the returned struct.
 */
#include "scenes/mission_lab/lab_tuning.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace kickstand {
namespace {

TEST(MissionLabTuning, TheShippedFileLoadsClean) {
    ks::LogCapture log;
    const MissionLabTuning t = LoadMissionLabTuning();
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    EXPECT_GT(t.mission1.timeToBeat, 0.0f);
    for (int j = 0; j < 3; ++j) EXPECT_GT(t.t3.timesToBeat[j], 0.0f);
}

TEST(MissionLabTuning, ABadFieldNamesFileAndFieldAndKeepsItsDefault) {
    struct Case {
        const char* why;
        const char* json;
        const char* log;
    };
    // Each input damages a single entry, so the expected log text can name that entry. Text that
    // is not JSON has no field to blame, so there the file name is enough.
    const Case cases[] = {
        {"a negative time", R"({"missions": {"1": {"timeToBeat": -3}, "6": {}, "15": {}, "T3": {}}})",
         "lab.json: missions.1.timeToBeat: must be a time above zero (s)"},
        {"a text reward", R"({"missions": {"1": {}, "6": {"firstReward": "lots"}, "15": {}, "T3": {}}})",
         "lab.json: missions.6.firstReward"},
        {"a mission left out", R"({"missions": {"1": {}, "6": {}, "T3": {}}})", "lab.json: missions.15"},
        {"two objectives for three", R"({"missions": {"1": {}, "6": {}, "15": {},
           "T3": {"timesToBeat": [1, 2], "rewards": [1, 2]}}})",
         "lab.json: missions.T3.timesToBeat: needs three times and three rewards"},
        {"not JSON at all", "{missions", "lab.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        const MissionLabTuning t = ParseMissionLabTuning(c.json, "lab.json");
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.log));
        const MissionLabTuning defaults;
        // All three fields are compared in every case, so a fault in one mission may not disturb
        // the others. A timeToBeat of -3, for example, must leave the default in place, not -3 or
        // zero.
        EXPECT_EQ(t.mission1.timeToBeat, defaults.mission1.timeToBeat);
        EXPECT_EQ(t.mission6.firstReward, defaults.mission6.firstReward);
        EXPECT_EQ(t.t3.timesToBeat, defaults.t3.timesToBeat);
    }
}

}  // namespace
}  // namespace kickstand
