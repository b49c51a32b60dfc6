#pragma once
// Oscillators for synthesised sounds. Saw and square are band-limited (PolyBLEP: their jumps are
// smoothed over one sample so high notes do not alias into hiss); the triangle has no jumps.

#include <vector>

namespace ks::synth {

enum class Waveform { Sine, Saw, Square, Triangle };

class Oscillator {
public:
    /// frequencyHz > 0, sampleRate in Hz; phase in periods [0, 1) where the wave starts.
    Oscillator(Waveform waveform, float frequencyHz, int sampleRate, double phase = 0.0);

    /// Changes the frequency from the next sample on, keeping the phase (no click).
    void SetFrequency(float frequencyHz);
    float frequency() const { return frequency_; }
    /// Position in the current period, [0, 1).
    double phase() const { return phase_; }
    /// The next sample, in [-1, 1].
    float Next();

private:
    Waveform waveform_;
    float frequency_;
    int sampleRate_;
    double phase_;
    double increment_;
};

/// seconds of one oscillator at a fixed frequency, scaled by amplitude.
std::vector<float> Tone(Waveform waveform, float frequencyHz, float seconds, int sampleRate,
                        float amplitude = 1.0f);

}  // namespace ks::synth
