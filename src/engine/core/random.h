#pragma once
// Seedable pseudo-random numbers (xoshiro128**): the same seed gives the same sequence on every
// platform, so headless rides repeat exactly. Not for anything secret.

#include <array>
#include <cstdint>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace ks {

class Random {
public:
    /// The seed the process-wide generator starts from until InitState is called.
    static constexpr uint64_t kDefaultSeed = 0x4b69636b7374616eULL;

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

    /// Restarts the sequence; equal seeds give equal sequences.
    void Seed(uint64_t seed);

    /// Uniform integer in [a, b); a when b <= a.
    int Range(int a, int b);
    /// Uniform float between a and b, both included (either order).
    float Range(float a, float b);
    /// Uniform float in [0, 1], both ends included.
    float value();
    /// Uniform point inside (or on) the unit sphere.
    Vector3 insideUnitSphere();
    /// Uniform point on the unit sphere (length 1).
    Vector3 onUnitSphere();
    /// Uniform point inside (or on) the unit circle.
    Vector2 insideUnitCircle();

    /// Next raw 32 random bits.
    uint32_t NextBits();

    /// The process-wide generator the game's scripts share. Main thread only.
    static Random& Global();
    /// Reseeds the process-wide generator (deterministic headless runs and tests).
    static void InitState(uint64_t seed) { Global().Seed(seed); }
    /// Reseeds the process-wide generator from the system's entropy (varied play in the window).
    static void InitStateFromEntropy();

private:
    /// Uniform integer in [0, bound) without modulo bias; bound > 0.
    uint32_t Below(uint32_t bound);

    std::array<uint32_t, 4> state_{};
};

}  // namespace ks
