#pragma once
// The rear brake's grip loss: while the rear brake is held the rear tyre loses sideways grip (the
// bike can be slid round), the front tyre a little; released, both recover.

namespace kickstand {

/// Sideways friction stiffness of both tyres and the grip loss after one physics tick.
struct WheelGrip {
    /// Front tyre's sideways stiffness.
    float front = 1.0f;
    /// Rear tyre's sideways stiffness.
    float rear = 1.0f;
    /// The grip loss carried to the next tick (`stiffPowerGain`).
    float loss = 0.0f;
};

/// One tick of grip with the rear brake held (braking: held and not crashed) or released.
/// Held: front = 1 + 3 × massShift − 0.5 × loss (before this tick's growth); loss grows by
/// 0.025 − speed / 10000, capped at 0.9 − speed / 300; rear = 1 − loss. Released: loss falls by 0.05,
/// not below 0, and both tyres get 1 − loss.
WheelGrip StepRearBrakeGrip(float loss, bool braking, float massShift, float bikeSpeedKmh);

}  // namespace kickstand
