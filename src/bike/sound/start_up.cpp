// The start-up: the starter motor whirrs against the compression, the engine coughs, catches,
// blips and settles towards tick-over just as the idle loop comes in (1 s after the start).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/sample_rate.h"
#include "bike/sound/twin_engine.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"

namespace ks::bike {

namespace {

constexpr float kLength = 1.4f;       // (s)
constexpr double kStarterOff = 0.72;  // (s) the starter lets go once the engine has caught
constexpr double kFirstCough = 0.60;  // (s)
constexpr double kBlipPeak = 0.86;    // (s) the rider's blip of throttle at its highest
constexpr double kFadeFrom = 1.05;    // (s) the idle loop has taken over by now
constexpr double kFadeTo = 1.35;      // (s)

double SmoothStep(double from, double to, double t) {
    const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// The starter: a whine that spins up, sags on each compression stroke and dies away when it
// lets go, with the grind of its gears on top.
std::vector<float> StarterWhirr(std::size_t frames, int rate) {
    std::vector<float> whine(frames);
    std::vector<float> grind(frames);
    synth::Oscillator saw(synth::Waveform::Saw, 320.0f, rate);
    synth::WhiteNoise white(41);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double spinUp = 1.0 - std::exp(-t / 0.08);
        const double spinDown = t < kStarterOff ? 1.0 : std::exp(-(t - kStarterOff) / 0.05);
        const double stroke = std::sin(2.0 * std::numbers::pi * 9.0 * t);
        const double load = stroke > 0.0 ? stroke * stroke : 0.0;  // cranking against compression
        const double speed = spinUp * (0.6 + 0.4 * spinDown);
        saw.SetFrequency(static_cast<float>(std::max(320.0 * speed * (1.0 - 0.18 * load), 1.0)));
        const double level = spinDown * (1.0 - 0.3 * load) * std::min(t / 0.015, 1.0);
        whine[i] = static_cast<float>(level * saw.Next());
        grind[i] = static_cast<float>(level * (0.3 + load) * white.Next());
    }
    synth::Biquad whineTone = synth::Biquad::LowPass(1800.0f, 0.9f, rate);
    synth::Apply(whineTone, std::span<float>(whine));
    synth::Biquad grindLow = synth::Biquad::HighPass(1200.0f, 0.7071f, rate);
    synth::Biquad grindHigh = synth::Biquad::LowPass(4000.0f, 0.7071f, rate);
    synth::Apply(grindLow, std::span<float>(grind));
    synth::Apply(grindHigh, std::span<float>(grind));
    synth::Mix(whine, grind, 0.5f);
    return whine;
}

// Firings from the first cough through the blip down to tick-over, the twin's uneven beat kept.
std::vector<Firing> Catch(float idleHz, float detune) {
    std::vector<Firing> firings = {{kFirstCough, 0.35f, 0.0f}, {kFirstCough + 0.065, 0.5f, detune}};
    double t = 0.70;
    int cylinder = 0;
    while (t < kFadeTo) {
        double rate = idleHz;  // firings per second
        if (t < kBlipPeak)
            rate = 18.0 + (55.0 - 18.0) * SmoothStep(0.70, kBlipPeak, t);
        else
            rate = idleHz + (55.0 - idleHz) * std::exp(-(t - kBlipPeak) / 0.09);
        const double blip = 1.0 + 0.3 * SmoothStep(0.72, 0.80, t) * (1.0 - SmoothStep(0.86, 0.98, t));
        const double fade = 1.0 - SmoothStep(kFadeFrom, kFadeTo, t);
        firings.push_back({t, static_cast<float>(blip * fade * (cylinder == 0 ? 1.0 : 0.85)),
                           cylinder == 0 ? 0.0f : detune});
        // 270° apart, then 450°: the beat of the idle loop.
        t += (cylinder == 0 ? 0.75 : 1.25) / rate;
        cylinder = 1 - cylinder;
    }
    return firings;
}

}  // namespace

AudioClipPtr MakeStartUp(int requestedRate) {
    const int sampleRate = UsableSampleRate(requestedRate, "start-up");
    const auto frames = static_cast<std::size_t>(std::lround(kLength * sampleRate));
    std::vector<float> s = StarterWhirr(frames, sampleRate);
    synth::Normalize(s, 0.35f);
    const SteadyEngine engine = TwinAtIdle();
    const std::vector<Firing> firings = Catch(engine.firingHz, engine.secondDetune);
    std::vector<float> running = RenderFirings(firings, engine.pulse, frames, sampleRate, false, 42);
    synth::Normalize(running, 1.0f);
    synth::Mix(s, running);
    synth::Saturate(s, 1.4f);
    synth::OnePoleHighPass noDc(25.0f, sampleRate);
    synth::Apply(noDc, std::span<float>(s));
    synth::FadeIn(s, static_cast<std::size_t>(0.002f * sampleRate));
    synth::FadeOut(s, static_cast<std::size_t>(0.03f * sampleRate));
    synth::Normalize(s, 0.85f);
    return AudioClip::Create("start-up", std::move(s), 1, sampleRate);
}

}  // namespace ks::bike
