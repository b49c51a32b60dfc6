#include "bike/sound/engine_firing.h"

#include <cmath>
#include <numbers>

#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::bike {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Rings are cut where they have died to e^-10 (below -85 dB): no audible step at the cut.
constexpr double kRingLengthInDecays = 10.0;
// The combustion noise rises over half a millisecond rather than jumping in.
constexpr double kNoiseRiseSeconds = 0.0005;

// Adds f(t) for t from `start` on, over `length` seconds, into out (read round when looping).
template <class F>
void AddFrom(std::span<float> out, double start, double length, int rate, bool loop, F&& f) {
    const auto n = static_cast<long>(out.size());
    const long first = static_cast<long>(std::ceil(start * rate));
    const long last = static_cast<long>(std::floor((start + length) * rate));
    for (long i = first; i <= last; ++i) {
        long index = i;
        if (loop) {
            index %= n;
            if (index < 0) index += n;
        } else if (index < 0 || index >= n) {
            continue;
        }
        out[static_cast<std::size_t>(index)] += static_cast<float>(f(static_cast<double>(i) / rate - start));
    }
}

}  // namespace

FiringPulse FiringPulse::SpedUp(float factor) const {
    FiringPulse p = *this;
    for (Resonance& r : p.resonances) {
        r.hz *= factor;
        r.decaySeconds /= factor;
    }
    p.noiseDecaySeconds /= factor;
    p.noiseLowCutHz *= factor;
    p.noiseHighCutHz *= factor;
    return p;
}

std::vector<float> RenderFirings(std::span<const Firing> firings, const FiringPulse& pulse,
                                 std::size_t frames, int sampleRate, bool loop, std::uint32_t seed) {
    std::vector<float> out(frames);
    std::vector<float> noiseLevel(frames);
    if (frames == 0) return out;
    for (const Firing& f : firings) {
        for (const Resonance& r : pulse.resonances) {
            if (r.amplitude == 0.0f || !(r.decaySeconds > 0.0f)) continue;
            const double hz = r.hz * (1.0 + f.detune);
            const double decay = r.decaySeconds / (1.0 + f.detune);
            const double amplitude = static_cast<double>(r.amplitude) * f.strength;
            // A sine from zero: the ring starts without a step.
            AddFrom(out, f.timeSeconds, kRingLengthInDecays * decay, sampleRate, loop,
                    [&](double t) { return amplitude * std::exp(-t / decay) * std::sin(kTwoPi * hz * t); });
        }
        if (pulse.noise > 0.0f && pulse.noiseDecaySeconds > 0.0f) {
            const double decay = pulse.noiseDecaySeconds;
            const double amplitude = static_cast<double>(pulse.noise) * f.strength;
            AddFrom(noiseLevel, f.timeSeconds, kRingLengthInDecays * decay, sampleRate, loop, [&](double t) {
                return amplitude * (1.0 - std::exp(-t / kNoiseRiseSeconds)) * std::exp(-t / decay);
            });
        }
    }
    // White noise shaped by the bursts, then put in its band. A loop's noise is one period of a
    // periodic noise, and its filters run as if it had always looped.
    synth::WhiteNoise white(seed);
    for (float& v : noiseLevel) v *= white.Next();
    synth::Biquad low = synth::Biquad::HighPass(pulse.noiseLowCutHz, 0.7071f, sampleRate);
    synth::Biquad high = synth::Biquad::LowPass(pulse.noiseHighCutHz, 0.7071f, sampleRate);
    if (loop) {
        synth::ApplyToLoop(low, std::span<float>(noiseLevel));
        synth::ApplyToLoop(high, std::span<float>(noiseLevel));
    } else {
        synth::Apply(low, std::span<float>(noiseLevel));
        synth::Apply(high, std::span<float>(noiseLevel));
    }
    for (std::size_t i = 0; i < frames; ++i) out[i] += noiseLevel[i];
    return out;
}

std::vector<Firing> SteadyFirings(const SteadyEngine& engine, float seconds, int sampleRate,
                                  std::uint32_t seed, std::size_t& frames) {
    // A cycle is both cylinders firing once; the loop holds whole cycles.
    const synth::LoopLength fit = synth::WholePeriods(engine.firingHz / 2.0f, seconds, sampleRate);
    frames = fit.frames;
    std::vector<Firing> firings;
    if (fit.periods == 0) return firings;
    const double cycle = 1.0 / fit.frequencyHz;
    firings.reserve(static_cast<std::size_t>(fit.periods) * 2);
    synth::WhiteNoise wander(seed);
    for (int c = 0; c < fit.periods; ++c) {
        for (int cylinder = 0; cylinder < 2; ++cylinder) {
            const double at = cylinder == 0 ? 0.0 : engine.secondCylinderAt;
            Firing f;
            f.timeSeconds = (c + at + engine.timingWander * wander.Next()) * cycle;
            f.strength = (cylinder == 0 ? 1.0f : engine.secondStrength) *
                         (1.0f + engine.strengthWander * wander.Next());
            f.detune = cylinder == 0 ? 0.0f : engine.secondDetune;
            firings.push_back(f);
        }
    }
    return firings;
}

}  // namespace ks::bike
