/*
 * Shows a card at startup unless a saved flag is already 1, then hides it and saves the flag once
 * the hub's Vertical passes 0.1.
 */
#include "scenes/prefabs/pause_controls_card.h"

#include "progress/saved_prefs.h"

namespace kickstand {

void ControlsCard::Awake() {
    if (card) card->SetActive(SavedPrefs::GetInt(kHintControlsSeenKey, 0) != 1);
}

void ControlsCard::Update() {
    if (!card || !card->activeSelf() || !hub) return;
    if (hub->Vertical > kThrottle) {
        card->SetActive(false);
        SavedPrefs::SetInt(kHintControlsSeenKey, 1);
        SavedPrefs::Save();
    }
}

}  // namespace kickstand
