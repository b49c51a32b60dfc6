#pragma once
// Putting signals together: sums, gains, fades and peak normalisation.

#include <cstddef>
#include <span>

namespace ks::synth {

/// into[i] += gain * add[i], over the shorter of the two.
void Mix(std::span<float> into, std::span<const float> add, float gain = 1.0f);
void ApplyGain(std::span<float> samples, float gain);
/// Largest absolute sample.
float Peak(std::span<const float> samples);
/// Scales so that the peak is `peak` (silence stays silence).
void Normalize(std::span<float> samples, float peak = 0.9f);
/// Linear ramps over the first / last frames: starts and ends without a click.
void FadeIn(std::span<float> samples, std::size_t frames);
void FadeOut(std::span<float> samples, std::size_t frames);
/// Soft saturation (tanh), drive > 0: the more drive, the more overtones. Keeps [-1, 1].
void Saturate(std::span<float> samples, float drive);

}  // namespace ks::synth
