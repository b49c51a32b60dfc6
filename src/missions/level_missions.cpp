/*
 * Answers launcher-index queries from the catalogue array, whose order is the launcher order.
 */
#include "missions/level_missions.h"

#include "missions/mission_catalogue.h"

namespace kickstand {

std::string_view LevelMissionId(std::size_t mission) {
    return missions::kMissions.at(mission).id;
}

std::string_view LoadFlagKey(std::size_t mission) {
    return missions::kMissions.at(mission).loadFlag;
}

std::optional<std::size_t> FindLevelMission(std::string_view id) {
    const missions::Mission* m = missions::FindMission(id);
    if (!m) return std::nullopt;
    // The pointer lies inside kMissions, so its distance from the start is the index: "T1" gives
    // 16.
    return static_cast<std::size_t>(m - missions::kMissions.data());
}

}  // namespace kickstand
