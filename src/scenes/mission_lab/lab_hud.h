#pragma once
// The MissionLab's screen: a board of the missions with their running times (T3's best too), the
// coin balance, the block switch of mission 15, and the result panels (winner and loser of each
// numbered mission, T3's result with its ticks and best, the cone hit), each with a Retry button.

#include <array>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/mission_lab/lab_tuning.h"

namespace ks {
class World;
}

namespace kickstand {

struct ResultPanel {
    ks::Handle<ks::GameObject> panel;
    ks::Handle<ks::Text> time;
    ks::Handle<ks::Text> coins;
};

struct T3Panel {
    ks::Handle<ks::GameObject> panel;
    ks::Handle<ks::Text> time;
    ks::Handle<ks::Text> coins;
    ks::Handle<ks::Text> best;
    std::array<ks::Handle<ks::GameObject>, 3> ticks;
};

/// The numbered missions of the lab, in board order.
inline constexpr std::array<int, 3> kLabNumbered{1, 6, 15};

struct LabHud {
    /// The running time of missions 1, 6, 15 and of T3.
    std::array<ks::Handle<ks::Text>, 3> times;
    ks::Handle<ks::Text> timeT3;
    ks::Handle<ks::Text> bestT3;
    ks::Handle<ks::GameObject> noBestT3;
    std::array<ks::Handle<ks::GameObject>, 3> ticksT3;
    /// "First pass bonus" beside missions 1, 6, 15.
    std::array<ks::Handle<ks::GameObject>, 3> firstPass;
    ks::Handle<ks::Text> coins;
    std::array<ResultPanel, 3> winners;
    std::array<ResultPanel, 3> losers;
    T3Panel t3;
    ks::Handle<ks::GameObject> conePanel;
    std::vector<ks::Handle<ks::Button>> retryButtons;
    ks::Handle<ks::Button> blockButton;

    /// Every panel a retry hides.
    std::vector<ks::Handle<ks::GameObject>> panels() const;
};

LabHud BuildLabHud(ks::World& world, const MissionLabTuning& tuning);

}  // namespace kickstand
