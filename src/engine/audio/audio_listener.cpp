/*
 * Keeps the two process-wide gains and registers enabled listeners with the world's audio system,
 * which multiplies the gains together and takes its pose from a registered listener.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace ks {

namespace {
float g_masterVolume = 1.0f;
float g_playerGain = 1.0f;
float Clamped(float v) {
    // NaN is tested first: comparisons with it are false, so std::clamp could not bring it into
    // range.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float AudioListener::volume() {
    return g_masterVolume;
}

void AudioListener::SetVolume(float volume) {
    g_masterVolume = Clamped(volume);
}

float AudioListener::playerGain() {
    return g_playerGain;
}

void AudioListener::SetPlayerGain(float gain) {
    g_playerGain = Clamped(gain);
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
