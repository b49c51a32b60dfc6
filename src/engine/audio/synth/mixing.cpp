/*
 * Sample-by-sample arithmetic on buffers the caller owns: summing, scaling, fading and saturating
 * in place, with Peak supplying the measurement that Normalize scales by.
 */
#include "engine/audio/synth/mixing.h"

#include <algorithm>
#include <cmath>

namespace ks::synth {

void Mix(std::span<float> into, std::span<const float> add, float gain) {
    const std::size_t n = std::min(into.size(), add.size());
    for (std::size_t i = 0; i < n; ++i) into[i] += gain * add[i];
}

void ApplyGain(std::span<float> samples, float gain) {
    for (float& s : samples) s *= gain;
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Normalize(std::span<float> samples, float peak) {
    const float current = Peak(samples);
    // Silence is skipped because its peak of zero would be a division by zero.
    if (current > 0.0f) ApplyGain(samples, peak / current);
}

void FadeIn(std::span<float> samples, std::size_t frames) {
    frames = std::min(frames, samples.size());
    for (std::size_t i = 0; i < frames; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(frames);
}

void FadeOut(std::span<float> samples, std::size_t frames) {
    frames = std::min(frames, samples.size());
    const std::size_t start = samples.size() - frames;
    // The last sample lands on exactly zero: four frames get 0.75, 0.5, 0.25 and 0.
    for (std::size_t i = 0; i < frames; ++i)
        samples[start + i] *= static_cast<float>(frames - 1 - i) / static_cast<float>(frames);
}

void Saturate(std::span<float> samples, float drive) {
    // Written as a negation so that NaN is turned away along with zero, for which norm would be
    // infinite.
    if (!(drive > 0.0f)) return;
    // Scales the curve so that an input of 1 still gives 1 at whatever drive.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples) s = std::tanh(drive * s) * norm;
}

}  // namespace ks::synth
