#pragma once
// Starting a mission from outside the menu (`--mission ID`): the id is outside input, so only the
// game's own identifiers pass; the choice is written as the menu writes it (one load flag 1, the other
// 24 0, and "Pruebas" 1), saved at once.

#include <optional>
#include <string>
#include <string_view>

namespace kickstand {

/// The launcher index of `id`, or the error to print ("... 'X' ...") when it names no mission.
struct MissionChoice {
    std::optional<std::size_t> mission;
    std::string error;
};
MissionChoice ParseMissionChoice(std::string_view id);

/// Writes the load flags and the mode flag for this mission and saves the store.
void WriteMissionChoice(std::size_t mission);

}  // namespace kickstand
