#pragma once
// The 25 missions as the level launcher and the board count them, by launcher index (1 ... 16, then
// T1 ... T9): a thin view of the mission catalogue.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kickstand {

inline constexpr std::size_t kLevelMissionCount = 25;
inline constexpr std::size_t kNumberedMissionCount = 16;
inline constexpr std::size_t kTMissionCount = 9;

/// "1" ... "16", "T1" ... "T9", in launcher order.
std::string_view LevelMissionId(std::size_t mission);
/// The load flag: "cargar1int" ... "cargar16int", then "cargarT1" ... "cargarT9".
std::string_view LoadFlagKey(std::size_t mission);
/// The launcher index of an identifier; empty for anything that names no mission ("0", "T10", "t1", "").
std::optional<std::size_t> FindLevelMission(std::string_view id);
/// True for T1 ... T9.
constexpr bool IsTMission(std::size_t mission) {
    return mission >= kNumberedMissionCount;
}

}  // namespace kickstand
