#pragma once
// The MissionLab's times to beat and rewards, from data/missions/mission_lab.json: a designer's
// numbers, checked on load; a bad field is logged with the file and field and keeps its default.

#include <array>
#include <string_view>

namespace kickstand {

/// A numbered mission's finish.
struct PlainFinishTuning {
    /// (s) a run that reads no more passes.
    float timeToBeat = 30.0f;
    /// Coins for the first pass and for every later one.
    int firstReward = 100;
    int laterReward = 20;
};

/// A T mission's finish.
struct ScoredFinishTuning {
    /// (s) objectives 1, 2 and 3.
    std::array<float, 3> timesToBeat{60.0f, 75.0f, 90.0f};
    /// Coins for meeting each objective the first time.
    std::array<int, 3> rewards{300, 150, 50};
    /// Coins for meeting an objective again.
    int againReward = 0;
};

struct MissionLabTuning {
    PlainFinishTuning mission1{16.0f, 100, 20};
    PlainFinishTuning mission6{30.0f, 150, 30};
    PlainFinishTuning mission15{30.0f, 150, 30};
    ScoredFinishTuning t3;
};

MissionLabTuning LoadMissionLabTuning(std::string_view resource = "missions/mission_lab.json");
MissionLabTuning ParseMissionLabTuning(std::string_view text, std::string_view source);

}  // namespace kickstand
