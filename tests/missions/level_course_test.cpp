/*
 * Tests how mission data is read from JSON: the course of a mission, and the table of times and
 * rewards. Bad input shows in two ways. ParseCourse returns an empty optional, while
 * ParseLevelMissionTimes still returns a table whose bad entries pay nothing; both log an error
 * that names the file and the field. Each LogCapture is therefore created before the call it
 * watches.
 */
#include "missions/course.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "missions/level_mission_times.h"

namespace kickstand {
namespace {

TEST(Course, GateCountsOfTheTMissions) {
    const std::pair<const char*, int> counts[] = {{"T1", 26}, {"T2", 16}, {"T3", 27}, {"T4", 11}, {"T5", 11},
                                                  {"T6", 18}, {"T7", 16}, {"T8", 29}, {"T9", 24}};
    for (const auto& [id, n] : counts) EXPECT_EQ(GateCount(id), n) << id;
    // A numbered mission and an identifier past T9 both give a result that tests as false, not a
    // guessed count.
    EXPECT_FALSE(GateCount("4"));
    EXPECT_FALSE(GateCount("T10"));
}

// A course that loads, with one field replaced per case.
std::string CourseText(const std::string& mission, const std::string& finish, const std::string& extra = "") {
    // The arguments are pasted in without escaping, so they must be plain text. The extra part
    // lands just before the closing brace and has to bring its own leading comma, as Gates does.
    return R"({"mission": ")" + mission + R"(", "finish": ")" + finish + R"(", "startLineAt": 8,
               "route": [[0, 0, 0], [0, 0, 100], [50, 0, 150]])" +
           extra + "}";
}

// Builds a rising list in steps of 5: Gates(3) holds 10, 15, 20 and Gates(11) ends at 60.
std::string Gates(int n) {
    std::string s = R"(, "gates": [)";
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + std::to_string(10 + 5 * i);
    return s + "]";
}

TEST(Course, BadCoursesAreLeftOutWithTheFileAndFieldNamed) {
    struct Case {
        const char* why;
        std::string text;
        const char* error;  // empty: loads
    };
    // Expected errors give the file, then the field with a zero-based index: in 10, 9, 20 the
    // value that breaks the order is gates[1]. The route in CourseText has a leg of 100 and a
    // diagonal of about 70.7, so a ramp at 900 lies well past its end.
    const Case cases[] = {
        {"a plain course", CourseText("1", "line"), ""},
        {"a T course with its gates", CourseText("T4", "lift", Gates(11)), ""},
        {"not JSON", "{", "c.json"},
        {"no such mission", CourseText("17", "line"), "c.json: mission"},
        {"one route point", R"({"mission": "1", "finish": "line", "route": [[0, 0, 0]]})", "c.json: route"},
        {"a route point of two numbers",
         R"({"mission": "1", "finish": "line", "route": [[0, 0, 0], [1, 2]]})", "c.json: route[1]"},
        {"the starting line too close", R"({"mission": "1", "finish": "line", "startLineAt": 2,
                                            "route": [[0, 0, 0], [0, 0, 100]]})",
         "c.json: startLineAt"},
        {"an unknown finish", CourseText("1", "gate"), "c.json: finish"},
        {"T4 with ten gates", CourseText("T4", "lift", Gates(10)), "c.json: gates"},
        {"a T mission ending at a line", CourseText("T4", "line", Gates(11)), "c.json: finish"},
        {"gates on a numbered mission", CourseText("2", "line", Gates(3)), "c.json: gates"},
        {"gates out of order",
         CourseText("T5", "lift", R"(, "gates": [10, 9, 20, 30, 40, 50, 60, 70, 80, 90, 100])"),
         "c.json: gates[1]"},
        {"a ramp off the route", CourseText("1", "line", R"(, "ramps": [{"at": 900}])"),
         "c.json: ramps[0].at"},
        {"a section ending before it starts",
         CourseText("1", "line", R"(, "sections": [{"from": 50, "to": 20}])"), "c.json: sections[0].to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::LogCapture log;
        const std::optional<Course> course = ParseCourse(c.text, "c.json");
        // A row that loads must also leave the error log empty, and a failing row must do both
        // things: return nothing and name the field.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(course);
            EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
        } else {
            EXPECT_FALSE(course);
            EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.error));
        }
    }
}

TEST(Course, OnlyTheGamesMissionsNameACourseFile) {
    // LoadCourse takes an identifier, not a path. Text with path parts, an empty string and T10
    // are all refused with the same logged reason.
    for (const char* bad : {"../missions", "T1/../../x", "", "T10"}) {
        ks::LogCapture log;
        EXPECT_FALSE(LoadCourse(bad)) << bad;
        EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "not a mission of the game")) << bad;
    }
}

TEST(LevelMissionTimes, TheGameDataHoldsEveryMissionsTimesAndRewards) {
    ks::LogCapture log;
    // This reads the game's own data, so a change to those times or rewards has to be matched in
    // the numbers below.
    const LevelMissionTable table = LoadLevelMissionTimes();
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    const float numbered[] = {50, 70, 60, 15, 35, 30, 65, 80, 60, 55, 90, 60, 70, 60, 85, 120};
    for (std::size_t i = 0; i < kNumberedMissionCount; ++i) {
        EXPECT_EQ(table[i].timeToBeat, std::vector<float>{numbered[i]}) << i + 1;
        // The first reward grows by 100 a mission, from 900 for mission 1 to 2400 for mission 16.
        EXPECT_EQ(table[i].firstPass, 800 + 100 * static_cast<int>(i + 1));
        EXPECT_EQ(table[i].laterPass, 100);
    }
    // T missions follow the 16 numbered ones, so index 16 is T1, 22 is T7 and 24 is T9. Each holds
    // three falling times, one for each objective reward.
    EXPECT_EQ(table[16].timeToBeat, (std::vector<float>{95, 80, 70}));
    EXPECT_EQ(table[22].timeToBeat, (std::vector<float>{200, 170, 150}));
    EXPECT_EQ(table[24].timeToBeat, (std::vector<float>{120, 100, 88}));
    for (std::size_t i = kNumberedMissionCount; i < kLevelMissionCount; ++i) {
        EXPECT_EQ(table[i].objectiveRewards, (std::array<int, 3>{1000, 1500, 2500}));
        EXPECT_EQ(table[i].zeroCoins, 0);
    }
}

TEST(LevelMissionTimes, BadEntriesAreNamedAndPayNothing) {
    ks::LogCapture log;
    // Only the first entry is good. The others fail in turn for two times instead of three, times
    // that rise instead of fall, a negative time and an unknown mission.
    const LevelMissionTable table = ParseLevelMissionTimes(R"({"missions": [
        {"mission": "1", "timeToBeat": [50], "firstPass": 900, "laterPass": 100},
        {"mission": "T1", "timeToBeat": [95, 80], "objectiveRewards": [1000, 1500, 2500], "zeroCoins": 0},
        {"mission": "T2", "timeToBeat": [80, 92, 110], "objectiveRewards": [1000, 1500, 2500], "zeroCoins": 0},
        {"mission": "2", "timeToBeat": [-5], "firstPass": 1000, "laterPass": 100},
        {"mission": "X", "timeToBeat": [5]}]})",
                                                           "m.json");
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "m.json: missions[1].timeToBeat"));
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "m.json: missions[2].timeToBeat"));
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "m.json: missions[3].timeToBeat"));
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "m.json: missions[4].mission"));
    // Missions left out of the input are reported too, not just malformed entries.
    EXPECT_TRUE(log.Contains(ks::LogLevel::Error, "mission 16 is missing"));
    EXPECT_EQ(table[0].firstPass, 900);
    // Mission 2 asked for 1000, but its bad time voids the whole entry, reward included.
    EXPECT_EQ(table[1].firstPass, 0);
    EXPECT_EQ(table[16].objectiveRewards, (std::array<int, 3>{}));
    // T1 supplied two times, yet its slot still holds three, so the size stays the same when an
    // entry is refused.
    EXPECT_EQ(table[16].timeToBeat.size(), 3u);
}

}  // namespace
}  // namespace kickstand
