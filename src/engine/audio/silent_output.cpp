/*
 * Keeps a clock per voice in place of sound: Start sets the offset, Advance adds the frame's time
 * scaled by pitch, and a voice reaching its clip's end wraps or is released. The pool grows as
 * needed instead of dropping sounds, and released slots are used again. Ids pair a slot with a
 * generation, so a call with an old one does nothing.
 */
#include "engine/audio/silent_output.h"

#include <algorithm>
#include <cmath>

namespace ks {

SilentOutput::SilentOutput() {
    voices_.reserve(64);
    free_.reserve(64);
}

SilentOutput::Voice* SilentOutput::Find(VoiceId id) {
    if (!id || id.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[id.slot];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const SilentOutput::Voice* SilentOutput::Find(VoiceId id) const {
    return const_cast<SilentOutput*>(this)->Find(id);
}

VoiceId SilentOutput::Start(const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) {
    if (!clip) return {};
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    // Taken after emplace_back, which may move the whole vector and leave an earlier reference
    // dangling.
    Voice& v = voices_[slot];
    v.active = true;
    v.clip = clip;
    v.offset = std::clamp(offsetSeconds, 0.0, static_cast<double>(clip->length()));
    v.pitch = params.pitch;
    v.held = params.held;
    v.loop = params.loop;
    return {slot, v.generation};
}

void SilentOutput::Update(VoiceId id, const VoiceParams& params) {
    if (Voice* v = Find(id)) {
        v->pitch = params.pitch;
        v->held = params.held;
        v->loop = params.loop;
    }
}

void SilentOutput::Seek(VoiceId id, double offsetSeconds) {
    if (Voice* v = Find(id))
        v->offset = std::clamp(offsetSeconds, 0.0, static_cast<double>(v->clip->length()));
}

void SilentOutput::Stop(VoiceId id) {
    if (Find(id)) Release(id.slot);
}

bool SilentOutput::IsActive(VoiceId id) const {
    return Find(id) != nullptr;
}

double SilentOutput::Offset(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->offset : 0.0;
}

void SilentOutput::Release(std::uint32_t slot) {
    Voice& v = voices_[slot];
    v.active = false;
    v.clip.reset();
    if (++v.generation == 0) v.generation = 1;
    free_.push_back(slot);
}

void SilentOutput::Advance(float unscaledDeltaTime) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (paused_ || !(unscaledDeltaTime > 0.0f)) return;
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        if (!v.active || v.held) continue;
        const double length = v.clip->length();
        v.offset += static_cast<double>(unscaledDeltaTime) * v.pitch;
        if (v.offset < length) continue;
        // Keeps the overshoot: a 2 s loop at 2.25 s goes on from 0.25. A zero length cannot be
        // wrapped, so such a voice ends even when looping.
        if (v.loop && length > 0.0)
            v.offset = std::fmod(v.offset, length);
        else
            Release(slot);
    }
}

}  // namespace ks
