#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace ks {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix64 spreads any seed (even 0) over the state, which must never be all zero.
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    if (state_ == std::array<uint32_t, 4>{}) state_[0] = 1;
}

uint32_t Random::NextBits() {
    const uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

uint32_t Random::Below(uint32_t bound) {
    // Lemire's multiply-and-shift, rejecting the few low products that would favour some values.
    uint64_t product = static_cast<uint64_t>(NextBits()) * bound;
    if (static_cast<uint32_t>(product) < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (static_cast<uint32_t>(product) < threshold)
            product = static_cast<uint64_t>(NextBits()) * bound;
    }
    return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + Below(span));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
    const float r = a + (b - a) * value();
    // Rounding in a + (b - a) can step just past an end.
    return a < b ? Mathf::Clamp(r, a, b) : Mathf::Clamp(r, b, a);
}

Vector3 Random::onUnitSphere() {
    // Archimedes: z uniform in [-1, 1] and a uniform heading give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float heading = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return Vector3{r * std::cos(heading), r * std::sin(heading), z}.normalized();
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the radius is the cube root of a uniform draw.
    const Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float heading = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(value());
    return {r * std::cos(heading), r * std::sin(heading)};
}

Random& Random::Global() {
    static Random global;
    return global;
}

void Random::InitStateFromEntropy() {
    std::random_device device;
    InitState((static_cast<uint64_t>(device()) << 32) | device());
}

}  // namespace ks
