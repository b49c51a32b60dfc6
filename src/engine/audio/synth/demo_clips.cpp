/*
 * Computes short demo sounds as mono sample buffers and hands each to AudioClip::Create. The click
 * and the beep are shaped to start and end quietly. The loops are instead built to join end to
 * start: the tone and engine loops by fitting whole periods into the buffer, the noise loop by
 * crossfading.
 */
#include "engine/audio/synth/demo_clips.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::synth {

namespace {
std::size_t Frames(float seconds, int sampleRate) {
    // Negative times give 0 frames; 0.012 s at 48000 Hz gives 576.
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * sampleRate));
}
}  // namespace

AudioClipPtr MakeClick(int sampleRate) {
    std::vector<float> s(Frames(0.012f, sampleRate));
    WhiteNoise noise(7);
    Biquad band = Biquad::HighPass(1500.0f, 0.9f, sampleRate);
    Biquad tone = Biquad::LowPass(6000.0f, 0.7f, sampleRate);
    // The level falls to 1/e in 2.5 ms: 120 samples at 48000 Hz, so it is near 0.008 when the 576
    // samples end.
    const float decayPerSample = std::exp(-1.0f / (0.0025f * static_cast<float>(sampleRate)));
    float level = 1.0f;
    for (float& v : s) {
        v = tone.Process(band.Process(noise.Next())) * level;
        level *= decayPerSample;
    }
    FadeIn(s, Frames(0.0004f, sampleRate));
    FadeOut(s, Frames(0.002f, sampleRate));
    Normalize(s, 0.8f);
    return AudioClip::Create("click", std::move(s), 1, sampleRate);
}

AudioClipPtr MakeBeep(float frequencyHz, float seconds, int sampleRate) {
    std::vector<float> s = Tone(Waveform::Sine, frequencyHz, seconds, sampleRate, 0.6f);
    const Adsr adsr{.attack = 0.005f, .decay = 0.03f, .sustain = 0.8f, .release = 0.04f};
    // The release is taken out of the length: a 0.2 s beep passes 0.16 s, leaving 0.04 s to fade.
    // Beeps shorter than the release pass 0.
    ApplyEnvelope(s, adsr, sampleRate, std::max(seconds - adsr.release, 0.0f));
    return AudioClip::Create("beep", std::move(s), 1, sampleRate);
}

AudioClipPtr MakeToneLoop(Waveform waveform, float frequencyHz, float seconds, float amplitude,
                          int sampleRate) {
    const LoopLength fit = WholePeriods(frequencyHz, seconds, sampleRate);
    std::vector<float> s(fit.frames);
    // Runs at the fitted frequency, since the requested one need not complete whole periods in
    // fit.frames.
    Oscillator osc(waveform, fit.frequencyHz, sampleRate);
    for (float& v : s) v = amplitude * osc.Next();
    return AudioClip::Create("tone loop", std::move(s), 1, sampleRate);
}

AudioClipPtr MakeEngineLoop(float firingHz, float seconds, int sampleRate) {
    // Every part repeats with the firing period, so a whole number of firings loops exactly.
    const LoopLength fit = WholePeriods(firingHz, seconds, sampleRate);
    const double f0 = fit.frequencyHz;
    std::vector<float> s(fit.frames);
    // Harmonics falling off with a hump around the 3rd-4th (the exhaust's "body"), with fixed phases.
    constexpr int kHarmonics = 14;
    const double phases[kHarmonics] = {0.0, 1.3, 2.1, 0.4, 2.9, 1.7, 0.9, 2.4, 0.2, 1.1, 2.6, 0.7, 1.9, 2.2};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.0;
        for (int h = 1; h <= kHarmonics; ++h) {
            // Harmonics 1 to 5 get 1, 0.5, 0.467, 0.35 and 0.2, so the 3rd nearly matches the 2nd.
            const double amplitude = (h == 3 || h == 4 ? 1.4 : 1.0) / h;
            v += amplitude * std::sin(2.0 * std::numbers::pi * f0 * h * t + phases[h - 1]);
        }
        s[i] = static_cast<float>(v);
    }
    Normalize(s, 1.0f);
    Saturate(s, 2.0f);
    // For a 50 Hz firing rate the cutoff is 600 Hz, below the highest harmonic at 700 Hz.
    Biquad dark = Biquad::LowPass(static_cast<float>(f0 * 12.0), 0.8f, sampleRate);
    // A plain pass would start from an empty filter state and leave a step where the loop joins.
    ApplyToLoop(dark, std::span<float>(s));
    OnePoleHighPass noDc(20.0f, sampleRate);
    ApplyToLoop(noDc, std::span<float>(s));
    Normalize(s, 0.8f);
    return AudioClip::Create("engine loop", std::move(s), 1, sampleRate);
}

AudioClipPtr MakeNoiseLoop(float lowCutHz, float highCutHz, float seconds, int sampleRate) {
    const std::size_t crossfade = Frames(0.05f, sampleRate);
    // The extra frames are there for the blend: 2 s at 48000 Hz makes 96000 + 2400.
    std::vector<float> raw(Frames(seconds, sampleRate) + crossfade);
    PinkNoise pink(11);
    Biquad low = Biquad::HighPass(lowCutHz, 0.7071f, sampleRate);
    Biquad high = Biquad::LowPass(highCutHz, 0.7071f, sampleRate);
    for (float& v : raw) v = high.Process(low.Process(pink.Next()));
    std::vector<float> loop = CrossfadeLoop(raw, crossfade);
    Normalize(loop, 0.7f);
    return AudioClip::Create("noise loop", std::move(loop), 1, sampleRate);
}

}  // namespace ks::synth
