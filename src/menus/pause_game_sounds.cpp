/*
 * Watches the time scale and, when it becomes 0, pauses the audio sources then in the world; when
 * it leaves 0, or on destruction, it resumes the ones it paused.
 */
#include "menus/pause_game_sounds.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kickstand {

bool PauseGameSounds::Exempt(const ks::AudioSource& s) const {
    for (const ks::Handle<ks::AudioSource>& h : interfaceSounds)
        if (h.get() == &s) return true;
    return false;
}

void PauseGameSounds::Release() {
    for (const ks::Handle<ks::AudioSource>& h : held_)
        if (ks::AudioSource* s = h.get()) s->UnPause();
    held_.clear();
    holding_ = false;
}

void PauseGameSounds::Update() {
    const bool stopped = ks::Time::timeScale() == 0.0f;
    if (stopped == holding_) return;
    if (!stopped) {
        Release();
        return;
    }
    holding_ = true;
    for (ks::AudioSource* s : world().FindObjectsOfType<ks::AudioSource>()) {
        // Sources already paused stay out of held_, so Release does not resume them.
        if (Exempt(*s) || s->isPaused()) continue;
        s->Pause();
        held_.emplace_back(s);
    }
}

void PauseGameSounds::OnDestroy() {
    Release();
}

}  // namespace kickstand
