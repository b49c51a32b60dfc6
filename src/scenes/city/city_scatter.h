#pragma once
// The same city on every run: a small generator of its own for placing things, apart from the
// game's random numbers.

#include <cstdint>

namespace kickstand {

struct CityScatter {
    uint32_t state;
    /// Uniform in [0, 1).
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

}  // namespace kickstand
