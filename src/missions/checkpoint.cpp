/*
 * Reacts to the bike's finish collider entering a gate by revealing the next gate and hiding the
 * passed one. The key gate also saves the flag that opens the finish, and its Update does the
 * hiding after a short wait.
 */
#include "missions/checkpoint.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "progress/saved_prefs.h"

namespace kickstand::missions {

namespace {

/// Seconds a passed key checkpoint stays in sight.
constexpr float kHideAfter = 0.1f;

}  // namespace

void Checkpoint::OnTriggerEnter(ks::Collider& other) {
    if (!other.CompareTag(kFinishTag)) return;
    present->SetActive(false);
    future->SetActive(true);
}

void KeyCheckpoint::OnTriggerEnter(ks::Collider& other) {
    if (!other.CompareTag(kFinishTag)) return;
    Disable = 1;
    future->SetActive(true);
    ON = 1;
    SavedPrefs::SetInt(mission_.finishOpen, 1);
}

void KeyCheckpoint::Update() {
    if (Disable == 1) TimeDisable += ks::Time::deltaTime();
    // With 0.04 s frames the sum reaches 0.12 on the third tick and the gate hides; the timer and
    // flag reset for another pass.
    if (TimeDisable >= kHideAfter) {
        TimeDisable = 0.0f;
        present->SetActive(false);
        Disable = 0;
    }
}

}  // namespace kickstand::missions
