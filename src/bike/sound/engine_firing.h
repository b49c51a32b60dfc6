#pragma once
// The engine as a train of firings: each firing kicks the exhaust, whose resonances ring and die
// away, with a short burst of combustion noise on top. The bike's engine sounds are built from it.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ks::bike {

/// One resonance of the exhaust's answer to a firing: a sine that dies away.
struct Resonance {
    float hz = 100.0f;           ///< (Hz)
    float decaySeconds = 0.01f;  ///< (s) time to fall to 1/e
    float amplitude = 1.0f;      ///< relative to the other resonances
};

/// What one firing sounds like.
struct FiringPulse {
    std::array<Resonance, 4> resonances{};
    float noise = 0.3f;                ///< combustion noise burst, relative to the resonances
    float noiseDecaySeconds = 0.004f;  ///< (s)
    float noiseLowCutHz = 300.0f;      ///< (Hz) the burst's band
    float noiseHighCutHz = 3000.0f;    ///< (Hz)

    /// The same engine heard `factor` times faster: every frequency up, every decay shorter.
    FiringPulse SpedUp(float factor) const;
};

/// One firing of one cylinder.
struct Firing {
    double timeSeconds = 0.0;  ///< when it fires (s), from the start of the clip
    float strength = 1.0f;     ///< relative loudness
    float detune = 0.0f;       ///< its resonances this fraction higher (cylinders differ a little)
};

/// The firings rendered into `frames` samples. A loop (`loop` true) is rendered round: what rings
/// past the end comes in at the start, and the noise is filtered as if it had always looped, so
/// the result loops without a click. Deterministic for a seed.
std::vector<float> RenderFirings(std::span<const Firing> firings, const FiringPulse& pulse,
                                 std::size_t frames, int sampleRate, bool loop, std::uint32_t seed);

/// A twin engine running steadily.
struct SteadyEngine {
    float firingHz = 26.0f;  ///< (Hz) firings per second, both cylinders together
    float secondCylinderAt =
        0.375f;  ///< where the second cylinder fires in the cycle (0.5: evenly; 0.375: 270° crank)
    float secondStrength = 0.85f;  ///< its loudness relative to the first
    float secondDetune = 0.04f;    ///< its resonances this fraction higher
    float timingWander = 0.01f;    ///< random firing-time wander, fraction of a cycle
    float strengthWander = 0.06f;  ///< random firing-strength wander, fraction
    FiringPulse pulse;
};

/// The firings of a seamless loop of the engine about `seconds` long: a whole number of cycles
/// (the firing rate nudged a little to fit). `frames` receives the loop's length.
std::vector<Firing> SteadyFirings(const SteadyEngine& engine, float seconds, int sampleRate,
                                  std::uint32_t seed, std::size_t& frames);

}  // namespace ks::bike
