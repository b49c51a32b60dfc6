/*
 * Builds loops whose end runs into their start, and measures how well they do. WholePeriods picks
 * a length for periodic sounds, while CrossfadeLoop blends the surplus tail of other sounds into
 * their beginning. StartAtQuietZeroCrossing then only rotates a finished loop, so it relies on the
 * seam being smooth already. SeamJump and LargestStep give the two figures to compare when judging
 * a seam.
 */
#include "engine/audio/synth/seamless_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ks::synth {

LoopLength WholePeriods(float frequencyHz, float seconds, int sampleRate) {
    LoopLength out;
    // The negated test also catches NaN; the caller gets a zero-length result.
    if (!(frequencyHz > 0.0f) || sampleRate <= 0) return out;
    out.periods = std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * frequencyHz)));
    const double frames = out.periods * static_cast<double>(sampleRate) / frequencyHz;
    out.frames = static_cast<std::size_t>(std::max(1L, std::lround(frames)));
    // Recomputed from the rounded frame count. 880 Hz for 0.01 s at 44100 Hz gives 9 periods in
    // 451 frames, so the frequency becomes about 880.04 Hz.
    out.frequencyHz = static_cast<float>(out.periods * static_cast<double>(sampleRate) / out.frames);
    return out;
}

std::vector<float> CrossfadeLoop(std::span<const float> samples, std::size_t crossfadeFrames) {
    // At most half, so the tail never overlaps the start it is blended into. Ten samples with a
    // fade of 8 use 5 and leave a loop of 5.
    crossfadeFrames = std::min(crossfadeFrames, samples.size() / 2);
    const std::size_t length = samples.size() - crossfadeFrames;
    std::vector<float> loop(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(length));
    // The loop's start becomes the old tail fading out into the old start: after the last sample
    // (just before the tail) comes the tail's first sample, exactly what followed it before.
    const std::span<const float> tail = samples.subspan(length);
    for (std::size_t i = 0; i < crossfadeFrames; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(crossfadeFrames);
        // Sine and cosine squared sum to 1, which keeps the power of unrelated signals level
        // through the fade.
        const double in = std::sin(t * std::numbers::pi / 2.0);
        const double out = std::cos(t * std::numbers::pi / 2.0);
        loop[i] = static_cast<float>(in * samples[i] + out * tail[i]);
    }
    return loop;
}

void StartAtQuietZeroCrossing(std::vector<float>& loop, int sampleRate) {
    const std::size_t n = loop.size();
    // Below four samples n / 4 would be 0, and the clamp's upper bound would fall under its lower
    // one.
    if (n < 4) return;
    // Loudness around each sample: energy in a window of about 2 ms, the loop read round.
    const std::size_t half = std::clamp<std::size_t>(static_cast<std::size_t>(sampleRate / 1000), 1, n / 4);
    double energy = 0.0;
    // The window around sample 0 reaches back past the start, so its first half comes from the
    // loop's end.
    for (std::size_t i = n - half; i < n; ++i) energy += static_cast<double>(loop[i]) * loop[i];
    for (std::size_t i = 0; i <= half; ++i) energy += static_cast<double>(loop[i]) * loop[i];
    std::size_t best = 0;
    double bestScore = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const float before = loop[(i + n - 1) % n];
        if (before <= 0.0f && loop[i] > 0.0f) {
            // The heavy weight on the sample's own square favours a crossing that starts close to
            // zero over one in a slightly quieter place.
            const double score = energy + static_cast<double>(loop[i]) * loop[i] * 1e3;
            if (score < bestScore) {
                bestScore = score;
                best = before + loop[i] > 0.0f ? (i + n - 1) % n : i;  // the sample nearer zero
            }
        }
        const float leaving = loop[(i + n - half) % n];
        const float entering = loop[(i + half + 1) % n];
        // Sliding the window by one sample costs one addition and one subtraction instead of a new
        // sum.
        energy += static_cast<double>(entering) * entering - static_cast<double>(leaving) * leaving;
    }
    // With no rising crossing best is still 0 and the loop stays as it was.
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

float SeamJump(std::span<const float> loop) {
    return loop.size() < 2 ? 0.0f : std::abs(loop.front() - loop.back());
}

float LargestStep(std::span<const float> samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

}  // namespace ks::synth
