/*
 * Switches the offer's button on or off from two saved values and writes them back after a use.
 * Awake loads both and registers ReiniciarReintentos by name; that call changes only fields, and
 * Update does the saving once its timer runs out.
 */
#include "adverts/activar_rewarded_videos.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void ActivarRewardedVideos::Awake() {
    ReintentosVideo = SavedPrefs::GetInt(keys::kReintentosVideo, 0);
    if (ks::Button* b = Ads.get()) b->interactable = ReintentosVideo >= 50;
    firstRewarded = SavedPrefs::GetInt(keys::kFirstRewarded, 0);
    RegisterOperation("ReiniciarReintentos", &ActivarRewardedVideos::ReiniciarReintentos);
}

void ActivarRewardedVideos::ReiniciarReintentos(const std::string&) {
    ReintentosVideo = 0;
    firstRewarded = 1;
    StartInt = 1;
}

void ActivarRewardedVideos::Update() {
    if (ks::Button* b = Ads.get()) {
        if (firstRewarded == 1) b->interactable = ReintentosVideo >= 50;
        if (firstRewarded == 0) b->interactable = true;
    }
    // Real time: the video that used the offer holds the time scale at 0 until it closes.
    if (StartInt == 1) FSave += ks::Time::unscaledDeltaTime();
    // FSave grows only while StartInt is 1, so clearing both here gives one save per use.
    if (FSave >= 0.1f) {
        SavedPrefs::SetInt(keys::kReintentosVideo, ReintentosVideo);
        SavedPrefs::SetInt(keys::kFirstRewarded, firstRewarded);
        StartInt = 0;
        FSave = 0.0f;
    }
}

}  // namespace kickstand
