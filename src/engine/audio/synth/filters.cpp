/*
 * Designs filter coefficients from a cutoff and runs the second-order filters one sample at a
 * time. The constructors and factories do the trigonometry once, and Process then only multiplies
 * and adds using the state left by the previous sample. Samples must therefore go through in
 * order, with one filter object per signal.
 */
#include "engine/audio/synth/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ks::synth {

namespace {
// Keeps designs stable: a cutoff at or past half the sample rate means "no filtering".
float ClampCutoff(float cutoffHz, int sampleRate) {
    // The upper limit also keeps tan(pi * cutoff / rate) finite and positive in the designs below.
    // At 44100 Hz it is 21609 Hz.
    return std::clamp(cutoffHz, 1.0f, 0.49f * static_cast<float>(sampleRate));
}
}  // namespace

OnePoleLowPass::OnePoleLowPass(float cutoffHz, int sampleRate)
    : a_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * ClampCutoff(cutoffHz, sampleRate) /
                         static_cast<float>(sampleRate))) {}

OnePoleHighPass::OnePoleHighPass(float cutoffHz, int sampleRate) {
    // Pre-warped so that the cutoff lands where asked.
    const double k = std::tan(std::numbers::pi * ClampCutoff(cutoffHz, sampleRate) / sampleRate);
    const double pole = (1.0 - k) / (1.0 + k);
    pole_ = static_cast<float>(pole);
    // A signal alternating in sign at half the sample rate leaves with gain 2 * gain_ / (1 +
    // pole), which this makes exactly 1.
    gain_ = static_cast<float>((1.0 + pole) / 2.0);
}

Biquad Biquad::LowPass(float cutoffHz, float q, int sampleRate) {
    const double w0 = 2.0 * std::numbers::pi * ClampCutoff(cutoffHz, sampleRate) / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1f));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // Dividing by a0 here spares Process that division. The three input weights add up so that a
    // constant signal passes at gain 1.
    return Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

Biquad Biquad::HighPass(float cutoffHz, float q, int sampleRate) {
    const double w0 = 2.0 * std::numbers::pi * ClampCutoff(cutoffHz, sampleRate) / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1f));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    // These input weights sum to zero, which is what blocks a constant signal.
    return Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

float Biquad::Process(float in) {
    const double x = in;
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be shifted first, or x1_ would be overwritten before it is copied.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

StateVariableFilter::StateVariableFilter(float cutoffHz, float q, int sampleRate)
    : sampleRate_(sampleRate), k_(1.0 / std::max(q, 0.1f)) {
    SetCutoff(cutoffHz);
}

void StateVariableFilter::SetCutoff(float cutoffHz) {
    const double g = std::tan(std::numbers::pi * ClampCutoff(cutoffHz, sampleRate_) / sampleRate_);
    // Uses k_, so the damping must be set before the first call. ic1_ and ic2_ stay untouched,
    // which lets the sound continue through a cutoff change.
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float in) {
    const double v0 = in;
    const double v3 = v0 - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // The three outputs add up to the input, since high is what remains after low and band are
    // taken away.
    return {static_cast<float>(v2), static_cast<float>(k_ * v1), static_cast<float>(v0 - k_ * v1 - v2)};
}

}  // namespace ks::synth
