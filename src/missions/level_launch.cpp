/*
 * Turns a mission identifier into a launcher index or a printable error, and stores a chosen index
 * as saved flags.
 */
#include "missions/level_launch.h"

#include "missions/level_missions.h"
#include "missions/mission_catalogue.h"
#include "progress/saved_prefs.h"

namespace kickstand {

MissionChoice ParseMissionChoice(std::string_view id) {
    if (std::optional<std::size_t> m = FindLevelMission(id)) return {m, {}};
    std::string shown;
    // At most 40 bytes are echoed, and each one outside printable ASCII becomes '?'.
    for (char c : id.substr(0, 40)) shown += (c >= 32 && c < 127) ? c : '?';
    return {std::nullopt, "--mission: no mission '" + shown + "' (missions are 1 ... 16 and T1 ... T9)"};
}

void WriteMissionChoice(std::size_t mission) {
    // Writing every flag also clears the one left by an earlier choice.
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        SavedPrefs::SetInt(LoadFlagKey(i), i == mission ? 1 : 0);
    SavedPrefs::SetInt(missions::kPruebas, 1);
    SavedPrefs::Save();
}

}  // namespace kickstand
