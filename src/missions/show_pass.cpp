/*
 * Shows on the mission board what has been passed and frees the buttons that a pass unlocks. Awake
 * copies the stored flags once and Update applies the copies on each tick, so a pass stored later
 * does not show on this object.
 */
#include "missions/show_pass.h"

#include "missions/mission_catalogue.h"
#include "progress/saved_prefs.h"

namespace kickstand {

std::string PassedKey(int mission) {
    return std::string(missions::MissionByComponent(mission).passed[0]);
}

std::string PassedTKey(int tMission, int objective) {
    // Objectives count from 1; 0 would wrap to a huge index, which at() rejects with an exception.
    return std::string(missions::ScoredMission(tMission).passed.at(static_cast<std::size_t>(objective - 1)));
}

void ShowPass::Awake() {
    for (std::size_t i = 0; i < kNumberedMissionCount; ++i)
        Passed[i] = SavedPrefs::GetInt(PassedKey(static_cast<int>(i) + 1), 0);
    for (std::size_t k = 0; k < kTMissionCount; ++k)
        for (std::size_t j = 0; j < 3; ++j)
            PassedT[k][j] =
                SavedPrefs::GetInt(PassedTKey(static_cast<int>(k) + 1, static_cast<int>(j) + 1), 0);
}

void ShowPass::Update() {
    for (std::size_t i = 0; i < kNumberedMissionCount; ++i) {
        if (Passed[i] != 1) continue;
        Pass[i]->SetActive(true);
        const BoardUnlock& unlock = kBoardUnlocks[i];
        // Button and group numbers count from 1, and 0 or less means none: button 3 frees B[2].
        if (unlock.button > 0) B[static_cast<std::size_t>(unlock.button - 1)]->interactable = true;
        if (unlock.group > 0) BPassed[static_cast<std::size_t>(unlock.group - 1)]->SetActive(true);
    }
    for (std::size_t k = 0; k < kTMissionCount; ++k)
        for (std::size_t j = 0; j < 3; ++j)
            if (PassedT[k][j] == 1) PassT[k][j]->SetActive(true);
}

}  // namespace kickstand
