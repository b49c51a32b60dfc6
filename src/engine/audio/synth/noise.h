#pragma once
// Noise sources, deterministic for a given seed (the same clip every run).

#include <cstdint>

namespace ks::synth {

/// Equal energy at every frequency; samples uniform in [-1, 1).
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float Next();

private:
    std::uint32_t state_;  // xorshift32
};

/// Energy falling 3 dB per octave (equal energy per octave): rumble, wind, tyre roar.
/// Roughly within [-1, 1].
class PinkNoise {
public:
    explicit PinkNoise(std::uint32_t seed = 1) : white_(seed) {}
    float Next();

private:
    WhiteNoise white_;
    float b_[7] = {};
};

}  // namespace ks::synth
