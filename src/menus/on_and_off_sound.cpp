/*
 * Switches the sound and remembers the choice. ON and OFF change the volume at once and mark a
 * save as pending; Update counts down to that save and also sets the indicators from SoundINT on
 * every call, so the value Awake loads shows without a press.
 */
#include "menus/on_and_off_sound.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void ONandOFFSound::Awake() {
    RegisterOperation("ON", &ONandOFFSound::ON);
    RegisterOperation("OFF", &ONandOFFSound::OFF);
    SoundINT = SavedPrefs::GetInt(keys::kSoundInt, 0);
}

void ONandOFFSound::ON(const std::string& /*ignored*/) {
    SoundINT = 0;
    StartINT = 1;
    // Only riding scenes set the master volume at creation; a ride left muted would keep the menu silent.
    ks::AudioListener::SetVolume(kSoundOnVolume);
}

void ONandOFFSound::OFF(const std::string& /*ignored*/) {
    SoundINT = 1;
    StartINT = 1;
    ks::AudioListener::SetVolume(0.0f);
}

void ONandOFFSound::Update() {
    if (StartINT == 1) SoundFloat += ks::Time::deltaTime();
    // A second press during the delay does not restart the count, so one save writes whichever
    // choice came last.
    if (SoundFloat >= kSaveDelay) {
        SavedPrefs::SetInt(keys::kSoundInt, SoundINT);
        SavedPrefs::Save();
        SoundFloat = 0.0f;
        StartINT = 0;
    }
    auto set = [](const ks::Handle<ks::GameObject>& o, bool active) {
        if (o) o->SetActive(active);
    };
    if (SoundINT == 0) {
        set(YES, true);
        set(SoundObject, true);
        set(NO, false);
    }
    if (SoundINT == 1) {
        set(NO, true);
        set(YES, false);
        set(SoundObject, false);
    }
}

}  // namespace kickstand
