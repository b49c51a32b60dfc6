#include "missions/level_missions.h"

namespace kickstand {

namespace {

constexpr std::array<std::string_view, kLevelMissionCount> kIds{
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
    "14", "15", "16", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"};

// Stored data depends on these exactly: the numbered flags end in "int", the T flags do not.
constexpr std::array<std::string_view, kLevelMissionCount> kLoadFlags{
    "cargar1int",  "cargar2int",  "cargar3int",  "cargar4int",  "cargar5int",  "cargar6int",  "cargar7int",
    "cargar8int",  "cargar9int",  "cargar10int", "cargar11int", "cargar12int", "cargar13int", "cargar14int",
    "cargar15int", "cargar16int", "cargarT1",    "cargarT2",    "cargarT3",    "cargarT4",    "cargarT5",
    "cargarT6",    "cargarT7",    "cargarT8",    "cargarT9"};

}  // namespace

std::string_view LevelMissionId(std::size_t mission) {
    return kIds.at(mission);
}

std::string_view LoadFlagKey(std::size_t mission) {
    return kLoadFlags.at(mission);
}

std::optional<std::size_t> FindLevelMission(std::string_view id) {
    for (std::size_t i = 0; i < kIds.size(); ++i)
        if (kIds[i] == id) return i;
    return std::nullopt;
}

}  // namespace kickstand
