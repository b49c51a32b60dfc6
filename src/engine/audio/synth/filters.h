#pragma once
// Filters that shape synthesised sounds: one-pole (gentle, 6 dB per octave) and biquad
// (12 dB per octave, with resonance) low- and high-pass.

#include <span>

namespace ks::synth {

/// y follows x with a lag: passes below the cutoff, -3 dB at it, -6 dB per octave above.
class OnePoleLowPass {
public:
    OnePoleLowPass(float cutoffHz, int sampleRate);
    float Process(float x) { return y_ += a_ * (x - y_); }
    void Reset(float value = 0.0f) { y_ = value; }

private:
    float a_;
    float y_ = 0.0f;
};

/// What the low-pass takes away: blocks DC, -3 dB at the cutoff, passes above it.
class OnePoleHighPass {
public:
    OnePoleHighPass(float cutoffHz, int sampleRate) : lowPass_(cutoffHz, sampleRate) {}
    float Process(float x) { return x - lowPass_.Process(x); }
    void Reset() { lowPass_.Reset(); }

private:
    OnePoleLowPass lowPass_;
};

/// A second-order section (the well-known "cookbook" low- and high-pass designs).
class Biquad {
public:
    /// q = 0.7071 is the flattest pass band (-3 dB at the cutoff); higher q peaks at the cutoff.
    static Biquad LowPass(float cutoffHz, float q, int sampleRate);
    static Biquad HighPass(float cutoffHz, float q, int sampleRate);

    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    Biquad(float b0, float b1, float b2, float a1, float a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    float b0_, b1_, b2_, a1_, a2_;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

/// Runs the filter over the samples in place.
template <class Filter>
void Apply(Filter& filter, std::span<float> samples) {
    for (float& s : samples) s = filter.Process(s);
}

/// Filters a loop as if it had always been looping: the first pass settles the filter, the second
/// writes, so the end still leads into the start without a jump.
template <class Filter>
void ApplyToLoop(Filter& filter, std::span<float> loop) {
    for (float s : loop) filter.Process(s);
    Apply(filter, loop);
}

}  // namespace ks::synth
