#pragma once
// What each mission asks and pays, as data (data/level/missions.json): the time to beat of a numbered
// mission or the three objectives of a T mission, and the coins for a first and a later pass.

#include <array>
#include <string_view>
#include <vector>

#include "missions/level_missions.h"

namespace kickstand {

struct LevelMissionTimes {
    /// One time for a numbered mission, objectives 1, 2, 3 (each stricter) for a T mission (s).
    std::vector<float> timeToBeat{60.0f};
    /// Numbered missions: coins for the first pass and for every later one.
    int firstPass = 0;
    int laterPass = 0;
    /// T missions: coins for meeting each objective the first time, and again.
    std::array<int, 3> objectiveRewards{};
    int zeroCoins = 0;

    /// The strictest time (the last objective of a T mission).
    float strictest() const { return timeToBeat.back(); }
    /// The loosest time.
    float loosest() const { return timeToBeat.front(); }
};

using LevelMissionTable = std::array<LevelMissionTimes, kLevelMissionCount>;

/// Parses the table; errors name the source and the field; a bad or missing mission keeps a 60 s time
/// that pays nothing.
LevelMissionTable ParseLevelMissionTimes(std::string_view text, std::string_view source);
LevelMissionTable LoadLevelMissionTimes(std::string_view resource = "level/missions.json");

}  // namespace kickstand
