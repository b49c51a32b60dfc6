/*
 * Sends a held back key and an application pause through one PauseGame, which sets fixed states
 * and so can repeat every frame.
 */
#include "menus/back_android_scene_city.h"

#include "engine/core/time.h"
#include "menus/back_key.h"

namespace kickstand {

void BackAndroidSceneCity::PauseGame() {
    if (Pause) Pause->SetActive(true);
    ks::Time::SetTimeScale(0.0f);
}

void BackAndroidSceneCity::Update() {
    if (EscapeHeld()) PauseGame();
}

void BackAndroidSceneCity::OnApplicationPause(bool paused) {
    if (paused) PauseGame();
}

}  // namespace kickstand
