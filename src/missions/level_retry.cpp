/*
 * Registers three button operations and carries them out. Retry resets the run in place by
 * messages and raises a restart flag that Update lowers later, while the other two load a scene.
 */
#include "missions/level_retry.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "missions/level_launch.h"
#include "missions/level_missions.h"
#include "missions/mission_catalogue.h"

namespace kickstand {

std::size_t NextLevelMission(std::size_t mission) {
    // The remainder wraps the last index: (24 + 1) % 25 = 0.
    return (mission + 1) % kLevelMissionCount;
}

void LevelRetry::Awake() {
    RegisterOperation("Retry", &LevelRetry::Retry);
    RegisterOperation("Next", &LevelRetry::Next);
    RegisterOperation("Menu", &LevelRetry::Menu);
}

void LevelRetry::Retry(const std::string& /*ignored*/) {
    const missions::Mission& m = missions::kMissions.at(mission);
    startLine->SendMessage(m.stopOperation);
    finish->SendMessage(m.resetOperation);
    obstacleReset->SendMessage("PonerPositions");
    for (ks::Handle<ks::GameObject>& bike : bikes) bike->SendMessage("PosicionesIniciales");
    hub->restartBike = true;
    // Pressing again during the hold starts the full time over.
    restartFor_ = restartHold;
    for (ks::Handle<ks::GameObject>& panel : panels) panel->SetActive(false);
}

void LevelRetry::Next(const std::string& /*ignored*/) {
    // Stored before the load, because the level picks its mission from the saved flags.
    WriteMissionChoice(NextLevelMission(mission));
    ks::SceneManager::LoadScene(ks::SceneManager::activeSceneName());
}

void LevelRetry::Menu(const std::string& /*ignored*/) {
    ks::SceneManager::LoadScene("Menu");
}

void LevelRetry::Update() {
    // With no hold running, the hub's flag is left alone for other writers.
    if (restartFor_ <= 0.0f) return;
    restartFor_ -= ks::Time::deltaTime();
    // Runs once per hold: with 0.04 s frames, 0.1 falls to 0.06, 0.02, then below zero.
    if (restartFor_ <= 0.0f) hub->restartBike = false;
}

}  // namespace kickstand
