/*
 * Generates waveforms from a phase counted in periods. Next computes a sample from the current
 * phase, then advances it by frequency over sample rate and wraps it into [0, 1). Tone fills a
 * buffer from one such oscillator starting at phase 0.
 */
#include "engine/audio/synth/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ks::synth {

namespace {
// The band-limited step residual: added around a jump at phase 0 it rounds the edge off.
double PolyBlep(double t, double dt) {
    // Just after the jump the residual climbs from -1 to 0, and just before it from 0 to 1. At
    // phase 0 a saw is therefore -1 - (-1) = 0, halfway through its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform waveform, float frequencyHz, int sampleRate, double phase)
    : waveform_(waveform),
      frequency_(frequencyHz),
      sampleRate_(sampleRate),
      phase_(phase - std::floor(phase)) {
    SetFrequency(frequencyHz);
}

void Oscillator::SetFrequency(float frequencyHz) {
    frequency_ = frequencyHz;
    increment_ = static_cast<double>(frequencyHz) / sampleRate_;
}

float Oscillator::Next() {
    const double p = phase_;
    const double dt = increment_;
    double v = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            v = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Waveform::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Waveform::Square: {
            v = p < 0.5 ? 1.0 : -1.0;
            // The square also falls at phase 0.5. Shifting the phase by half a period puts that
            // edge at 0, and the residual is subtracted because this jump goes down.
            double half = p + 0.5;
            half -= std::floor(half);
            v += PolyBlep(p, dt) - PolyBlep(half, dt);
            break;
        }
        case Waveform::Triangle:
            v = 1.0 - 4.0 * std::abs(p - 0.5);
            break;
    }
    phase_ += dt;
    // Subtracting the floor handles a step of more than one period too.
    phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

std::vector<float> Tone(Waveform waveform, float frequencyHz, float seconds, int sampleRate,
                        float amplitude) {
    const auto frames = static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * sampleRate));
    std::vector<float> out(frames);
    Oscillator osc(waveform, frequencyHz, sampleRate);
    for (float& s : out) s = amplitude * osc.Next();
    return out;
}

}  // namespace ks::synth
