#pragma once
// The rider's speed layers: below 15 km/h the low-speed layer (3) puts a foot down, fading in as the
// bike slows; while reversing the pushing layer (2) plays at a pace that follows the bike's speed.

namespace kickstand {

inline constexpr int kReverseLayer = 2;
inline constexpr int kLowSpeedLayer = 3;

struct SpeedLayerInput {
    /// The bike body's speed, km/h to one decimal.
    float measuredKmh = 0.0f;
    /// The bike class's published speed (km/h) and reverse state.
    float bikeSpeed = 0.0f;
    bool isReverseOn = false;
    /// The bike's local Euler roll (z) and pitch (x), degrees 0…360.
    float roll = 0.0f;
    float pitch = 0.0f;
};

/// What the animator holds of these layers; the step reads and rewrites it.
struct SpeedLayerState {
    float reverseLayerWeight = 0.0f;
    float lowSpeedLayerWeight = 0.0f;
    float playbackSpeed = 1.0f;
    /// The "reverseSpeed" parameter (uncapped).
    float reverseSpeedParameter = 0.0f;
};

/// The bike body's speed as the rider measures it: |v| m/s to km/h, rounded to one decimal (halves to
/// the even neighbour).
float MeasuredKmh(float metresPerSecond);

/// One frame of the layer rules. `reverseSpeed` is the rider's field: the pace of the push, capped
/// at 1 (the parameter gets the uncapped value). Outside the two cases (slow and not reversing, slow
/// and reversing, fast) nothing changes: leaving reverse below 15 km/h keeps the pushing layer and its
/// pace until the bike next passes 15 km/h.
void StepSpeedLayers(const SpeedLayerInput& in, SpeedLayerState& state, float& reverseSpeed);

}  // namespace kickstand
