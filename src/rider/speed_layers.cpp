/*
 * Works out the foot-down and pushing layers from speed, reverse state and tilt. The caller keeps
 * the state between frames, since a branch that skips a field relies on its last value.
 */
#include "rider/speed_layers.h"

#include "engine/core/mathf.h"

namespace kickstand {

namespace {
constexpr float kLowSpeedKmh = 15.0f;

// Rolled or pitched by more than 10 degrees either way.
bool Tilted(float angle) {
    // Angles wrap at 360, so a 5-degree lean the other way arrives as 355 and counts as upright.
    return angle > 10.0f && angle < 350.0f;
}
}  // namespace

float MeasuredKmh(float metresPerSecond) {
    return ks::Mathf::Round(metresPerSecond * 3.6f * 10.0f) * 0.1f;
}

void StepSpeedLayers(const SpeedLayerInput& in, SpeedLayerState& state, float& reverseSpeed) {
    float w = 0.0f;
    const bool slow = in.measuredKmh <= kLowSpeedKmh;
    if (slow && !in.isReverseOn) {
        reverseSpeed = 0.0f;
        state.reverseSpeedParameter = 0.0f;
        // A bike lying over or pitched keeps the foot where it was.
        if (!Tilted(in.roll) && !Tilted(in.pitch)) {
            // At 6 km/h the weight is (15 - 6) / 15 = 0.6; it reaches 1 at standstill.
            w = (kLowSpeedKmh - in.measuredKmh) / kLowSpeedKmh;
            state.lowSpeedLayerWeight = w;
        }
    }
    if (slow && in.isReverseOn) {
        state.lowSpeedLayerWeight = w;
        state.reverseLayerWeight = 1.0f;
        reverseSpeed = in.bikeSpeed / 3.0f;
        state.reverseSpeedParameter = reverseSpeed;
        // Capped only after the parameter is stored: 6 km/h gives parameter 2 but playback 1.
        if (reverseSpeed >= 1.0f) reverseSpeed = 1.0f;
        state.playbackSpeed = reverseSpeed;
    } else if (!slow) {
        reverseSpeed = 0.0f;
        state.reverseSpeedParameter = 0.0f;
        state.lowSpeedLayerWeight = w;
        state.reverseLayerWeight = 0.0f;
        state.playbackSpeed = 1.0f;
    }
}

}  // namespace kickstand
