/*
 * Steps a loudness level through attack, decay, sustain and release, one linear segment at a time,
 * and can shape a whole buffer with it. NoteOn and NoteOff only change the stage; the level itself
 * moves in Next, so neither call causes a jump. ApplyEnvelope runs a fresh envelope over the
 * samples and lets the note go at a given frame.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace ks::synth {

Envelope::Envelope(const Adsr& adsr, int sampleRate) : adsr_(adsr), sampleSeconds_(1.0f / sampleRate) {
    adsr_.sustain = std::clamp(adsr_.sustain, 0.0f, 1.0f);
}

void Envelope::NoteOn() {
    stage_ = Stage::Attack;
}

void Envelope::NoteOff() {
    if (stage_ == Stage::Idle) return;
    if (level_ <= 0.0f) {
        stage_ = Stage::Idle;
        return;
    }
    stage_ = Stage::Release;
    // From wherever it is, the level reaches silence after the release time.
    releaseStep_ = adsr_.release > 0.0f ? level_ * sampleSeconds_ / adsr_.release : level_;
}

float Envelope::Next() {
    // Each sample reports the level reached at its time, then moves on by one sample.
    const float out = level_;
    switch (stage_) {
        case Stage::Idle:
        case Stage::Sustain:
            break;
        case Stage::Attack:
            // With a 0.005 s attack at 44100 Hz each sample adds about 0.0045, so full level comes
            // after 221 steps. A zero time skips the division and jumps straight to 1.
            level_ = adsr_.attack > 0.0f ? level_ + sampleSeconds_ / adsr_.attack : 1.0f;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level_ = adsr_.decay > 0.0f ? level_ - (1.0f - adsr_.sustain) * sampleSeconds_ / adsr_.decay
                                        : adsr_.sustain;
            if (level_ <= adsr_.sustain) {
                level_ = adsr_.sustain;
                stage_ = Stage::Sustain;
            }
            break;
        case Stage::Release:
            level_ -= releaseStep_;
            if (level_ <= 0.0f) {
                level_ = 0.0f;
                stage_ = Stage::Idle;
            }
            break;
    }
    return out;
}

void ApplyEnvelope(std::span<float> samples, const Adsr& adsr, int sampleRate, float heldSeconds) {
    Envelope env(adsr, sampleRate);
    env.NoteOn();
    const auto heldFrames = static_cast<std::size_t>(std::lround(std::max(heldSeconds, 0.0f) * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Released before Next, so the release is counted from this frame. If heldFrames is not
        // below the buffer size, the release never starts.
        if (i == heldFrames) env.NoteOff();
        samples[i] *= env.Next();
    }
}

}  // namespace ks::synth
