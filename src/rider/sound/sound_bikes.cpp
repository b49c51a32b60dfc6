/*
 * Loads the saved setting once and, while it is 0 or 1, sets the listener volume again every
 * frame.
 */
#include "rider/sound/sound_bikes.h"

#include "engine/audio/audio_listener.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void SoundBikes::Awake() {
    SoundINT = SavedPrefs::GetInt(keys::kSoundInt, 0);
}

void SoundBikes::Update() {
    if (SoundINT == 0) ks::AudioListener::SetVolume(0.8f);
    if (SoundINT == 1) ks::AudioListener::SetVolume(0.0f);
}

}  // namespace kickstand
