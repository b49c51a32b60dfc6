#pragma once
// Measuring rendered and synthesised sound in tests: levels and the energy at one frequency.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace ks::test {

inline double Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

/// Amplitude of the component at frequencyHz (one DFT bin, Hann-windowed, so a full-scale sine
/// reads about 1).
inline double AmplitudeAt(std::span<const float> s, double frequencyHz, int sampleRate) {
    const std::size_t n = s.size();
    double re = 0.0, im = 0.0, window = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
        const double phase = 2.0 * std::numbers::pi * frequencyHz * static_cast<double>(i) / sampleRate;
        re += w * s[i] * std::cos(phase);
        im -= w * s[i] * std::sin(phase);
        window += w;
    }
    return 2.0 * std::sqrt(re * re + im * im) / window;
}

/// One channel of interleaved stereo.
inline std::vector<float> Channel(std::span<const float> stereo, int channel) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<std::size_t>(channel)];
    return out;
}

/// Gain in decibels of out relative to in (RMS).
inline double GainDb(std::span<const float> in, std::span<const float> out) {
    return 20.0 * std::log10(Rms(out) / Rms(in));
}

}  // namespace ks::test
