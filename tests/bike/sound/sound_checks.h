#pragma once
// Measures for the bike's clips: how a loop repeats, how loud a band is, and the clips played at
// a pitch the way a source plays them (a listening aid for people, too).

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::test {

inline std::vector<float> Samples(const AudioClipPtr& clip) {
    return {clip->samples().begin(), clip->samples().end()};
}

inline std::span<const float> Window(std::span<const float> s, int rate, double from, double to) {
    const auto a = std::min(s.size(), static_cast<std::size_t>(from * rate));
    const auto b = std::clamp(static_cast<std::size_t>(to * rate), a, s.size());
    return s.subspan(a, b - a);
}

/// The largest second difference (change of slope) inside; with `round` also across the seam.
inline float LargestBend(std::span<const float> s, bool round) {
    const std::size_t n = s.size();
    float largest = 0.0f;
    const std::size_t first = round ? 0 : 1;
    const std::size_t last = round ? n : n - 1;
    for (std::size_t i = first; i < last; ++i) {
        const float bend = s[(i + n - 1) % n] - 2.0f * s[i] + s[(i + 1) % n];
        largest = std::max(largest, std::abs(bend));
    }
    return largest;
}
/// The change of slope where the loop wraps round (at its last and first samples).
inline float SeamBend(std::span<const float> s) {
    const std::size_t n = s.size();
    const float atLast = s[n - 2] - 2.0f * s[n - 1] + s[0];
    const float atFirst = s[n - 1] - 2.0f * s[0] + s[1];
    return std::max(std::abs(atLast), std::abs(atFirst));
}

/// The samples through a band-pass made of a high- and a low-pass (for band shares).
inline std::vector<float> Band(std::span<const float> s, float lowHz, float highHz, int rate) {
    std::vector<float> out(s.begin(), s.end());
    synth::Biquad hp = synth::Biquad::HighPass(lowHz, 0.7071f, rate);
    synth::Biquad lp = synth::Biquad::LowPass(highHz, 0.7071f, rate);
    synth::Apply(hp, std::span<float>(out));
    synth::Apply(lp, std::span<float>(out));
    return out;
}

/// How long the loop's loudness takes to repeat (s): the shortest lag whose circular
/// autocorrelation of the loudness comes within 10 % of the best, between minSeconds and maxSeconds.
inline double RepeatPeriod(std::span<const float> loop, int rate, double minSeconds, double maxSeconds) {
    // Loudness: rectified, smoothed, and kept at 4 kHz.
    constexpr int kEnvRate = 4000;
    const std::size_t step = static_cast<std::size_t>(rate / kEnvRate);
    std::vector<float> rectified(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) rectified[i] = std::abs(loop[i]);
    synth::OnePoleLowPass smooth(150.0f, rate);
    synth::ApplyToLoop(smooth, std::span<float>(rectified));
    std::vector<double> env;
    for (std::size_t i = 0; i < rectified.size(); i += step) env.push_back(rectified[i]);
    double mean = 0.0;
    for (double v : env) mean += v;
    mean /= static_cast<double>(env.size());
    for (double& v : env) v -= mean;
    const std::size_t n = env.size();
    const double envRate = static_cast<double>(rate) / static_cast<double>(step);
    const auto minLag = static_cast<std::size_t>(minSeconds * envRate);
    const auto maxLag = std::min(static_cast<std::size_t>(maxSeconds * envRate), n / 2);
    std::vector<double> r(maxLag + 2, 0.0);
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag)
        for (std::size_t i = 0; i < n; ++i) r[lag] += env[i] * env[(i + lag) % n];
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    for (std::size_t lag = std::max<std::size_t>(minLag, 1); lag <= maxLag; ++lag) {
        if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
        // The peak between samples of the lag.
        const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
        const double denom = a - 2.0 * b + c;
        const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
        return (static_cast<double>(lag) + shift) / envRate;
    }
    return 0.0;
}

/// The clip played by a source at this pitch for `seconds` (linear interpolation, as a device
/// does; a loop wraps round, a one-shot ends). Pitch 0 or less is silence.
inline std::vector<float> PlayAtPitch(const AudioClip& clip, float pitch, double seconds, bool loop) {
    const std::span<const float> s = clip.samples();
    std::vector<float> out(static_cast<std::size_t>(seconds * clip.frequency()));
    if (!(pitch > 0.0f) || s.empty()) return out;
    const double n = static_cast<double>(s.size());
    double at = 0.0;
    for (float& v : out) {
        if (!loop && at >= n - 1.0) break;
        const auto i = static_cast<std::size_t>(at);
        const double frac = at - static_cast<double>(i);
        v = static_cast<float>((1.0 - frac) * s[i] + frac * s[(i + 1) % s.size()]);
        at += pitch;
        if (loop && at >= n) at -= n;
    }
    return out;
}

}  // namespace ks::test
