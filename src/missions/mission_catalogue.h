#pragma once
// The 25 missions in one table: the scene-object names through which a mission's start trigger, run
// timer and finish find each other, the component names, and every key the mission saves. Stored data
// and level scenes depend on these names exactly, irregular ones included: mission 1's starting line
// and timer carry no number, numbered load flags end in "int" and T ones do not, T pass counts have no
// "T" after "Control" while T passed flags do, and T1's best-time, first-result and finish-open keys
// carry no digit. The finish names end in "º" (U+00BA), not a degree sign.
//
// Every key reads 0 (0.0 for floats) when absent. Flags take 0 and 1, counts only grow, and nothing in
// the missions deletes a key.

#include <array>
#include <string_view>

namespace kickstand::missions {

enum class MissionKind {
    /// Missions 1 … 16: one time to beat, a winner or loser panel.
    Numbered,
    /// Missions T1 … T9: three times to beat, a best time, a chain of gates.
    Scored,
};

/// One mission. Numbered missions leave the T-only names empty and use only the first passed flag and
/// pass count.
struct Mission {
    /// The id in the load-flag key: "1" … "16", "T1" … "T9".
    std::string_view id;
    MissionKind kind;
    /// 1 … 25: N for mission N, 16 + k for Tk. The suffix of StartCronoN, CronoN and MetaN.
    int component;
    /// k of Tk (key checkpoint, finish lift, best-time and finish-open keys); 0 for numbered missions.
    int t;

    /// The starting-line object, carrying the start trigger and the run timer.
    std::string_view startLine;
    /// The finish object, carrying the finish component.
    std::string_view finish;
    /// Component type names.
    std::string_view startTrigger;
    std::string_view runTimer;
    std::string_view finishComponent;
    /// Operation names the restart controls call: the start trigger's stop and the finish's reset.
    std::string_view stopOperation;
    std::string_view resetOperation;

    /// int 0/1, written by the menu, read once by the level: "cargar1int", "cargarT1".
    std::string_view loadFlag;
    /// int 0/1 per objective, never reset ("Passed1"; "PassedT1o1" … "PassedT1o3").
    std::array<std::string_view, 3> passed;
    /// int, paying finishes per objective ("Control1"; "Control1o1" … "Control1o3").
    std::array<std::string_view, 3> passCount;
    /// float seconds, the lowest finish time; 999999 until a first result ("Highscore", "Highscore2").
    std::string_view bestTime;
    /// int 0/1, a first best time was stored ("PrimerGuardadoHighscore", "PrimerGuardadoHighscore2").
    std::string_view firstResult;
    /// int 0/1, the key checkpoint was passed in this run ("ON", "ON2").
    std::string_view finishOpen;
    /// The finish's operation that stores the best time ("SetHighscore", "SetHighscore2").
    std::string_view setHighscore;
    /// Component type names of the key checkpoint and the finish lift ("Checkpoint1", "CC1").
    std::string_view keyCheckpoint;
    std::string_view finishLift;
    /// Gates C0 … C(gates − 1) of the course; 0 for numbered missions.
    int gates;

    /// 1 for numbered missions, 3 for T missions.
    constexpr int objectives() const { return kind == MissionKind::Scored ? 3 : 1; }
};

// clang-format off
inline constexpr std::array<Mission, 25> kMissions{{
    {"1", MissionKind::Numbered, 1, 0, "Linea de Salida", "Meta1º", "StartCrono", "Crono", "Meta1", "StopCrono", "ResetMeta", "cargar1int", {"Passed1", "", ""}, {"Control1", "", ""}, "", "", "", "", "", "", 0},
    {"2", MissionKind::Numbered, 2, 0, "Linea de Salida2", "Meta2º", "StartCrono2", "Crono2", "Meta2", "StopCrono2", "ResetMeta2", "cargar2int", {"Passed2", "", ""}, {"Control2", "", ""}, "", "", "", "", "", "", 0},
    {"3", MissionKind::Numbered, 3, 0, "Linea de Salida3", "Meta3º", "StartCrono3", "Crono3", "Meta3", "StopCrono3", "ResetMeta3", "cargar3int", {"Passed3", "", ""}, {"Control3", "", ""}, "", "", "", "", "", "", 0},
    {"4", MissionKind::Numbered, 4, 0, "Linea de Salida4", "Meta4º", "StartCrono4", "Crono4", "Meta4", "StopCrono4", "ResetMeta4", "cargar4int", {"Passed4", "", ""}, {"Control4", "", ""}, "", "", "", "", "", "", 0},
    {"5", MissionKind::Numbered, 5, 0, "Linea de Salida5", "Meta5º", "StartCrono5", "Crono5", "Meta5", "StopCrono5", "ResetMeta5", "cargar5int", {"Passed5", "", ""}, {"Control5", "", ""}, "", "", "", "", "", "", 0},
    {"6", MissionKind::Numbered, 6, 0, "Linea de Salida6", "Meta6º", "StartCrono6", "Crono6", "Meta6", "StopCrono6", "ResetMeta6", "cargar6int", {"Passed6", "", ""}, {"Control6", "", ""}, "", "", "", "", "", "", 0},
    {"7", MissionKind::Numbered, 7, 0, "Linea de Salida7", "Meta7º", "StartCrono7", "Crono7", "Meta7", "StopCrono7", "ResetMeta7", "cargar7int", {"Passed7", "", ""}, {"Control7", "", ""}, "", "", "", "", "", "", 0},
    {"8", MissionKind::Numbered, 8, 0, "Linea de Salida8", "Meta8º", "StartCrono8", "Crono8", "Meta8", "StopCrono8", "ResetMeta8", "cargar8int", {"Passed8", "", ""}, {"Control8", "", ""}, "", "", "", "", "", "", 0},
    {"9", MissionKind::Numbered, 9, 0, "Linea de Salida9", "Meta9º", "StartCrono9", "Crono9", "Meta9", "StopCrono9", "ResetMeta9", "cargar9int", {"Passed9", "", ""}, {"Control9", "", ""}, "", "", "", "", "", "", 0},
    {"10", MissionKind::Numbered, 10, 0, "Linea de Salida10", "Meta10º", "StartCrono10", "Crono10", "Meta10", "StopCrono10", "ResetMeta10", "cargar10int", {"Passed10", "", ""}, {"Control10", "", ""}, "", "", "", "", "", "", 0},
    {"11", MissionKind::Numbered, 11, 0, "Linea de Salida11", "Meta11º", "StartCrono11", "Crono11", "Meta11", "StopCrono11", "ResetMeta11", "cargar11int", {"Passed11", "", ""}, {"Control11", "", ""}, "", "", "", "", "", "", 0},
    {"12", MissionKind::Numbered, 12, 0, "Linea de Salida12", "Meta12º", "StartCrono12", "Crono12", "Meta12", "StopCrono12", "ResetMeta12", "cargar12int", {"Passed12", "", ""}, {"Control12", "", ""}, "", "", "", "", "", "", 0},
    {"13", MissionKind::Numbered, 13, 0, "Linea de Salida13", "Meta13º", "StartCrono13", "Crono13", "Meta13", "StopCrono13", "ResetMeta13", "cargar13int", {"Passed13", "", ""}, {"Control13", "", ""}, "", "", "", "", "", "", 0},
    {"14", MissionKind::Numbered, 14, 0, "Linea de Salida14", "Meta14º", "StartCrono14", "Crono14", "Meta14", "StopCrono14", "ResetMeta14", "cargar14int", {"Passed14", "", ""}, {"Control14", "", ""}, "", "", "", "", "", "", 0},
    {"15", MissionKind::Numbered, 15, 0, "Linea de Salida15", "Meta15º", "StartCrono15", "Crono15", "Meta15", "StopCrono15", "ResetMeta15", "cargar15int", {"Passed15", "", ""}, {"Control15", "", ""}, "", "", "", "", "", "", 0},
    {"16", MissionKind::Numbered, 16, 0, "Linea de Salida16", "Meta16º", "StartCrono16", "Crono16", "Meta16", "StopCrono16", "ResetMeta16", "cargar16int", {"Passed16", "", ""}, {"Control16", "", ""}, "", "", "", "", "", "", 0},
    {"T1", MissionKind::Scored, 17, 1, "Linea de Salida17", "Meta17º", "StartCrono17", "Crono17", "Meta17", "StopCrono17", "ResetMeta17", "cargarT1", {"PassedT1o1", "PassedT1o2", "PassedT1o3"}, {"Control1o1", "Control1o2", "Control1o3"}, "Highscore", "PrimerGuardadoHighscore", "ON", "SetHighscore", "Checkpoint1", "CC1", 26},
    {"T2", MissionKind::Scored, 18, 2, "Linea de Salida18", "Meta18º", "StartCrono18", "Crono18", "Meta18", "StopCrono18", "ResetMeta18", "cargarT2", {"PassedT2o1", "PassedT2o2", "PassedT2o3"}, {"Control2o1", "Control2o2", "Control2o3"}, "Highscore2", "PrimerGuardadoHighscore2", "ON2", "SetHighscore2", "Checkpoint2", "CC2", 16},
    {"T3", MissionKind::Scored, 19, 3, "Linea de Salida19", "Meta19º", "StartCrono19", "Crono19", "Meta19", "StopCrono19", "ResetMeta19", "cargarT3", {"PassedT3o1", "PassedT3o2", "PassedT3o3"}, {"Control3o1", "Control3o2", "Control3o3"}, "Highscore3", "PrimerGuardadoHighscore3", "ON3", "SetHighscore3", "Checkpoint3", "CC3", 27},
    {"T4", MissionKind::Scored, 20, 4, "Linea de Salida20", "Meta20º", "StartCrono20", "Crono20", "Meta20", "StopCrono20", "ResetMeta20", "cargarT4", {"PassedT4o1", "PassedT4o2", "PassedT4o3"}, {"Control4o1", "Control4o2", "Control4o3"}, "Highscore4", "PrimerGuardadoHighscore4", "ON4", "SetHighscore4", "Checkpoint4", "CC4", 11},
    {"T5", MissionKind::Scored, 21, 5, "Linea de Salida21", "Meta21º", "StartCrono21", "Crono21", "Meta21", "StopCrono21", "ResetMeta21", "cargarT5", {"PassedT5o1", "PassedT5o2", "PassedT5o3"}, {"Control5o1", "Control5o2", "Control5o3"}, "Highscore5", "PrimerGuardadoHighscore5", "ON5", "SetHighscore5", "Checkpoint5", "CC5", 11},
    {"T6", MissionKind::Scored, 22, 6, "Linea de Salida22", "Meta22º", "StartCrono22", "Crono22", "Meta22", "StopCrono22", "ResetMeta22", "cargarT6", {"PassedT6o1", "PassedT6o2", "PassedT6o3"}, {"Control6o1", "Control6o2", "Control6o3"}, "Highscore6", "PrimerGuardadoHighscore6", "ON6", "SetHighscore6", "Checkpoint6", "CC6", 18},
    {"T7", MissionKind::Scored, 23, 7, "Linea de Salida23", "Meta23º", "StartCrono23", "Crono23", "Meta23", "StopCrono23", "ResetMeta23", "cargarT7", {"PassedT7o1", "PassedT7o2", "PassedT7o3"}, {"Control7o1", "Control7o2", "Control7o3"}, "Highscore7", "PrimerGuardadoHighscore7", "ON7", "SetHighscore7", "Checkpoint7", "CC7", 16},
    {"T8", MissionKind::Scored, 24, 8, "Linea de Salida24", "Meta24º", "StartCrono24", "Crono24", "Meta24", "StopCrono24", "ResetMeta24", "cargarT8", {"PassedT8o1", "PassedT8o2", "PassedT8o3"}, {"Control8o1", "Control8o2", "Control8o3"}, "Highscore8", "PrimerGuardadoHighscore8", "ON8", "SetHighscore8", "Checkpoint8", "CC8", 29},
    {"T9", MissionKind::Scored, 25, 9, "Linea de Salida25", "Meta25º", "StartCrono25", "Crono25", "Meta25", "StopCrono25", "ResetMeta25", "cargarT9", {"PassedT9o1", "PassedT9o2", "PassedT9o3"}, {"Control9o1", "Control9o2", "Control9o3"}, "Highscore9", "PrimerGuardadoHighscore9", "ON9", "SetHighscore9", "Checkpoint9", "CC9", 24},
}};
// clang-format on

/// The mission with this load-flag id ("1" … "16", "T1" … "T9"); nullptr for any other text.
constexpr const Mission* FindMission(std::string_view id) {
    for (const Mission& m : kMissions)
        if (m.id == id) return &m;
    return nullptr;
}

/// The mission of component number 1 … 25 (Tk is 16 + k).
constexpr const Mission& MissionByComponent(int component) {
    return kMissions.at(static_cast<std::size_t>(component - 1));
}

/// T mission Tk, k = 1 … 9.
constexpr const Mission& ScoredMission(int k) {
    return MissionByComponent(16 + k);
}

/// int 0/1: 1 = the player chose missions, 0 = free ride.
inline constexpr std::string_view kPruebas = "Pruebas";
/// The best time stored until a T mission's first result (s).
inline constexpr float kNoBestTime = 999999.0f;

/// Tags of the bike's colliders: "Player" starts runs and hits cones; finishes, gates and sections
/// react to "Moto_Meta".
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kFinishTag = "Moto_Meta";
/// Scene objects the missions find by name.
inline constexpr std::string_view kAdsObject = "ADS";
inline constexpr std::string_view kObstacleResetObject = "MagicUI";
inline constexpr std::string_view kHubObject = "gameScenario";
/// The advert operation a paying finish asks for, by message.
inline constexpr std::string_view kShowInterstitial = "ShowInterstitial";

}  // namespace kickstand::missions
