/*
 * Turns a source's public fields into voices on the audio system's output: one main voice for Play
 * and a fixed set of slots for one-shots. Params computes what a voice should sound like, both
 * when it starts and at each Sync, which also drops voices that have ended. The system pointer is
 * set only between OnEnable and OnDisable or Detach, and the methods that reach the output check
 * it first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace ks {

namespace {
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void AudioSource::OnEnable() {
    system_ = &world().System<AudioSystem>();
    system_->Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Must run while system_ is still set, since stopping voices goes through its output.
    StopAll();
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// Clears the ids without stopping the voices, as the output goes away with the system; with
// system_ null, a later OnDisable touches neither.
void AudioSource::Detach() {
    main_ = {};
    playing_.reset();
    for (OneShot& s : oneShots_) s = {};
    system_ = nullptr;
}

bool AudioSource::CanPlay(const char* what) {
    if (system_) return true;
    // warned_ is shared with the missing-clip warnings, so a source logs at most one of them in
    // its lifetime.
    if (!warned_) {
        warned_ = true;
        Log::Warning(std::string("AudioSource on \"") + name() + "\": " + what +
                     " ignored, the source is disabled or its object inactive");
    }
    return false;
}

VoiceParams AudioSource::Params(const ListenerPose& listener, const OneShot* oneShot) const {
    VoiceParams p;
    // Bounded only from below, so a one-shot can exceed full gain: volume 0.5 with volumeScale 3
    // gives 1.5.
    const float scale = oneShot ? std::max(Finite(oneShot->volumeScale, 0.0f), 0.0f) : 1.0f;
    const float gain = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f) * scale;
    p.gain = mute ? 0.0f : gain;
    const float rate = Finite(pitch, 0.0f);
    p.held = paused_ || rate <= 0.0f;
    // A held voice still gets pitch 1, because VoiceParams requires a rate above 0.
    p.pitch = rate > 0.0f ? rate : 1.0f;
    p.loop = loop && !oneShot;  // one-shots play once whatever the source does
    const float blend = std::clamp(Finite(spatialBlend, 0.0f), 0.0f, 1.0f);
    p.spatial = blend > 0.0f;
    if (p.spatial) {
        const Vector3 offset = transform().position() - listener.position;
        // Blend shortens the listener-relative offset, so it weakens distance as well as
        // direction: a source 8 m away at blend 0.25 is placed at 2 m.
        p.relativePosition = Quaternion::Inverse(listener.rotation) * offset * blend;
        p.minDistance = std::max(Finite(minDistance, 1.0f), 0.0f);
        p.maxDistance = std::max(Finite(maxDistance, 500.0f), p.minDistance);
    }
    return p;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioOutput& out = system_->output();
    if (main_) out.Stop(main_);
    main_ = {};
    playing_.reset();
    paused_ = false;
    if (!clip) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("AudioSource on \"" + name() + "\": Play without a clip");
        }
        return;
    }
    playing_ = clip;
    main_ = out.Start(playing_, 0.0, Params(system_->listener(), nullptr));
    ++playCount_;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("AudioSource on \"" + name() + "\": PlayOneShot without a clip");
        }
        return;
    }
    AudioOutput& out = system_->output();
    // A free slot, else the oldest one-shot makes way.
    OneShot* slot = &oneShots_[0];
    for (OneShot& s : oneShots_) {
        if (!s.voice || !out.IsActive(s.voice)) {
            slot = &s;
            break;
        }
        // Starts are numbered upward, so the lowest order is the oldest: with all eight slots
        // active on orders 9 to 16, the sound numbered 9 is replaced.
        if (s.order < slot->order) slot = &s;
    }
    if (slot->voice) out.Stop(slot->voice);
    slot->clip = oneShot;
    slot->volumeScale = volumeScale;
    slot->order = ++oneShotOrder_;
    slot->voice = out.Start(slot->clip, 0.0, Params(system_->listener(), slot));
    ++oneShotCount_;
}

void AudioSource::StopAll() {
    if (system_) {
        AudioOutput& out = system_->output();
        if (main_) out.Stop(main_);
        for (OneShot& s : oneShots_)
            if (s.voice) out.Stop(s.voice);
    }
    main_ = {};
    playing_.reset();
    for (OneShot& s : oneShots_) s = {};
    paused_ = false;
}

void AudioSource::Stop() {
    StopAll();
}

void AudioSource::Pause() {
    if (!system_ || paused_) return;
    paused_ = true;
    // Syncing at once makes the hold take effect now instead of at the end of the frame.
    Sync(system_->listener());
}

void AudioSource::UnPause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    Sync(system_->listener());
}

bool AudioSource::isPlaying() const {
    return system_ && main_ && !paused_ && system_->output().IsActive(main_);
}

int AudioSource::playingOneShots() const {
    if (!system_) return 0;
    int n = 0;
    for (const OneShot& s : oneShots_) n += s.voice && system_->output().IsActive(s.voice) ? 1 : 0;
    return n;
}

float AudioSource::time() const {
    if (!system_ || !main_) return 0.0f;
    return static_cast<float>(system_->output().Offset(main_));
}

void AudioSource::SetTime(float seconds) {
    if (system_ && main_) system_->output().Seek(main_, Finite(seconds, 0.0f));
}

void AudioSource::Sync(const ListenerPose& listener) {
    if (!system_) return;
    AudioOutput& out = system_->output();
    if (main_) {
        if (out.IsActive(main_)) {
            out.Update(main_, Params(listener, nullptr));
        } else {
            // The voice has ended; forgetting its clip as well lets the samples be freed once
            // nobody else holds them.
            main_ = {};
            playing_.reset();
            paused_ = false;
        }
    }
    for (OneShot& s : oneShots_) {
        if (!s.voice) continue;
        if (out.IsActive(s.voice))
            out.Update(s.voice, Params(listener, &s));
        else
            s = {};
    }
}

}  // namespace ks
