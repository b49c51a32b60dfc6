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

/// Blocks DC, -3 dB at the cutoff, passes above it (full gain at half the sample rate).
/// A bilinear design: "x minus its low-pass" would lose over half a decibel up top.
class OnePoleHighPass {
public:
    OnePoleHighPass(float cutoffHz, int sampleRate);
    float Process(float x) {
        y_ = gain_ * (x - x1_) + pole_ * y_;
        x1_ = x;
        return y_;
    }
    void Reset() { x1_ = y_ = 0.0f; }

private:
    float pole_;
    float gain_;
    float x1_ = 0.0f;
    float y_ = 0.0f;
};

/// A second-order section (the well-known "cookbook" low- and high-pass designs). Computed in
/// double: with float coefficients a low cutoff (tens of hertz) drifts off its gain.
class Biquad {
public:
    /// q = 0.7071 is the flattest pass band (-3 dB at the cutoff); higher q peaks at the cutoff.
    static Biquad LowPass(float cutoffHz, float q, int sampleRate);
    static Biquad HighPass(float cutoffHz, float q, int sampleRate);

    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

private:
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

/// A state-variable filter (the trapezoidal "TPT" form): low-, band- and high-pass at once, and its
/// cutoff may move every sample without clicks or blowing up (sweeps, wobbling squeals).
class StateVariableFilter {
public:
    struct Outputs {
        float low;
        float band;  ///< 0 dB at the cutoff, narrower as q rises
        float high;
    };
    StateVariableFilter(float cutoffHz, float q, int sampleRate);
    /// Moves the cutoff from the next sample on, keeping the filter's state.
    void SetCutoff(float cutoffHz);
    Outputs Process(float x);
    float BandPass(float x) { return Process(x).band; }
    void Reset() { ic1_ = ic2_ = 0.0; }

private:
    int sampleRate_;
    double k_;  // 1 / q
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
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
