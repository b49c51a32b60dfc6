#pragma once
// The mission board: reads the 43 passed flags when the menu opens and, on every frame tick, shows the
// mark of each passed mission and objective, unlocks the next mission of a group and shows the mark of
// a finished group. It only ever shows and unlocks; the scene sets the hidden, locked start.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "missions/level_missions.h"

namespace kickstand {

/// What passing a numbered mission opens besides its own mark.
struct BoardUnlock {
    /// The mission whose button becomes usable (2 ... 15), or 0.
    int button = 0;
    /// The group whose mark is shown (1 ... 7), or 0.
    int group = 0;
};

/// Missions 1 ... 16 in order. The groups are 1-3, 4-6, 7-9, 10-11, 12-13, 14-15 and 16.
inline constexpr std::array<BoardUnlock, kNumberedMissionCount> kBoardUnlocks{{
    {2, 0},
    {3, 0},
    {0, 1},
    {5, 0},
    {6, 0},
    {0, 2},
    {8, 0},
    {9, 0},
    {0, 3},
    {11, 0},
    {0, 4},
    {13, 0},
    {0, 5},
    {15, 0},
    {0, 6},
    {0, 7},
}};

/// "Passed1" ... "Passed16".
std::string PassedKey(int mission);
/// "PassedT1o1" ... "PassedT9o3".
std::string PassedTKey(int tMission, int objective);

class ShowPass final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ShowPass"; }

    /// `Passed1` ... `Passed16` (index n - 1), read at creation.
    std::array<int, kNumberedMissionCount> Passed{};
    /// `Pass1` ... `Pass16`: the missions' marks.
    std::array<ks::Handle<ks::GameObject>, kNumberedMissionCount> Pass;
    /// The buttons of missions 1 ... 16 (index n - 1); only `B2`, `B3`, `B5`, `B6`, `B8`, `B9`, `B11`,
    /// `B13` and `B15` are unlocked by the board.
    std::array<ks::Handle<ks::Button>, kNumberedMissionCount> B;
    /// `B1Passed` ... `B7Passed`: the group marks.
    std::array<ks::Handle<ks::GameObject>, 7> BPassed;
    /// `PassedT1o1` ... `PassedT9o3`: [T mission - 1][objective - 1].
    std::array<std::array<int, 3>, kTMissionCount> PassedT{};
    /// `Pass1o1` ... `Pass9o3`: the objectives' marks.
    std::array<std::array<ks::Handle<ks::GameObject>, 3>, kTMissionCount> PassT;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
