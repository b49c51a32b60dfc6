#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace ks {

namespace {
float g_masterVolume = 1.0f;
}

float AudioListener::volume() {
    return g_masterVolume;
}

void AudioListener::SetVolume(float volume) {
    g_masterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::OnEnable() {
    system_ = &world().System<AudioSystem>();
    system_->Register(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

}  // namespace ks
