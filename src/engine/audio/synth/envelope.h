#pragma once
// ADSR envelopes: the loudness of a note over time. Segments are linear; a note let go early
// releases from wherever it was, so there is never a jump (a click).

#include <span>

namespace ks::synth {

struct Adsr {
    float attack = 0.005f;  ///< (s) from silence to full level
    float decay = 0.05f;    ///< (s) from full level down to the sustain level
    float sustain = 0.7f;   ///< level held while the note is down, 0 … 1
    float release = 0.1f;   ///< (s) from where the note was let go down to silence
};

class Envelope {
public:
    enum class Stage { Idle, Attack, Decay, Sustain, Release };

    Envelope(const Adsr& adsr, int sampleRate);
    /// Starts (or restarts) the attack from the current level.
    void NoteOn();
    /// Starts the release from the current level.
    void NoteOff();
    /// The level for the next sample, 0 … 1.
    float Next();
    float level() const { return level_; }
    Stage stage() const { return stage_; }
    /// Released all the way down (or never started).
    bool finished() const { return stage_ == Stage::Idle; }

private:
    Adsr adsr_;
    float sampleSeconds_;
    Stage stage_ = Stage::Idle;
    float level_ = 0.0f;
    float releaseStep_ = 0.0f;
};

/// Multiplies the samples by an envelope whose note is held for heldSeconds, then released;
/// samples after the release are zeroed.
void ApplyEnvelope(std::span<float> samples, const Adsr& adsr, int sampleRate, float heldSeconds);

}  // namespace ks::synth
