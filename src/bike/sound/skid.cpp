// The skid: a tyre sliding on tarmac. A squeal (noise through a narrow, wobbling band) over the
// broad scrub of rubber; every part repeats with the loop, so it loops without a seam.

#include <cmath>
#include <numbers>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/sample_rate.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::bike {

namespace {

constexpr float kLength = 1.6f;  // (s)

struct Band {
    float centreHz;
    float q;
};

// Periodic noise through a band-pass whose centre wobbles with the loop; run round twice so the
// filter enters the loop as it leaves it.
std::vector<float> Squeal(std::span<const float> noise, Band band, int rate) {
    const std::size_t n = noise.size();
    synth::StateVariableFilter filter(band.centreHz, band.q, rate);
    std::vector<float> out(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double wobble = 1.0 + 0.035 * std::sin(3.0 * x) + 0.02 * std::sin(7.0 * x + 1.3);
            filter.SetCutoff(static_cast<float>(band.centreHz * wobble));
            out[i] = filter.BandPass(noise[i]);
        }
    }
    return out;
}

float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void ToRms(std::vector<float>& s, float rms) {
    if (const float now = Rms(s); now > 0.0f) synth::ApplyGain(s, rms / now);
}

}  // namespace

AudioClipPtr MakeSkid(int requestedRate) {
    const int sampleRate = UsableSampleRate(requestedRate, "skid");
    const auto frames = static_cast<std::size_t>(std::lround(kLength * sampleRate));
    std::vector<float> white(frames);
    synth::WhiteNoise noise(61);
    for (float& v : white) v = noise.Next();

    std::vector<float> s = Squeal(white, {1150.0f, 18.0f}, sampleRate);
    ToRms(s, 1.0f);
    std::vector<float> overtone = Squeal(white, {2380.0f, 25.0f}, sampleRate);
    ToRms(overtone, 1.0f);
    synth::Mix(s, overtone, 0.35f);

    // The rubber judders: the squeal's loudness flutters with the loop.
    for (std::size_t i = 0; i < frames; ++i) {
        const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(frames);
        s[i] *= static_cast<float>(0.8 + 0.12 * std::sin(5.0 * x + 0.4) + 0.08 * std::sin(13.0 * x));
    }

    std::vector<float> scrub(frames);
    synth::PinkNoise pink(62);
    for (float& v : scrub) v = pink.Next();
    synth::Biquad scrubLow = synth::Biquad::HighPass(250.0f, 0.7071f, sampleRate);
    synth::Biquad scrubHigh = synth::Biquad::LowPass(4500.0f, 0.7071f, sampleRate);
    synth::ApplyToLoop(scrubLow, std::span<float>(scrub));
    synth::ApplyToLoop(scrubHigh, std::span<float>(scrub));
    ToRms(scrub, 1.0f);
    synth::Mix(s, scrub, 0.4f);

    synth::Normalize(s, 0.7f);
    synth::StartAtQuietZeroCrossing(s, sampleRate);
    return AudioClip::Create("skid", std::move(s), 1, sampleRate);
}

}  // namespace ks::bike
