#pragma once
// A tyre's grip as a function of slip: two cubic Hermite pieces, rising from (0, 0) to the extremum
// (flat there), falling to the asymptote (flat there), flat beyond. Odd in the slip.
//
// The slope at the origin is twice the extremum's secant (2 * extremumValue / extremumSlip): steep
// enough to grip at small slip, and below three times the secant, where the cubic would start to
// overshoot the extremum.

namespace ks {

struct WheelFrictionCurve {
    /// Slip where grip peaks (forward: slip ratio; sideways: slip angle in radians).
    float extremumSlip = 0.4f;
    /// Grip at the peak: force per unit load (dimensionless).
    float extremumValue = 1.0f;
    /// Slip from which grip stays at the asymptote.
    float asymptoteSlip = 0.8f;
    /// Grip while sliding beyond asymptoteSlip (force per unit load).
    float asymptoteValue = 0.5f;
    /// Scales every value; 0 removes this direction's friction.
    float stiffness = 1.0f;

    /// Grip (force per unit load, stiffness included) at this slip.
    float Evaluate(float slip) const;
    /// The highest grip anywhere on the curve (stiffness included).
    float Peak() const;
    /// The smallest slip (>= 0) at which the curve gives this grip: the tyre's working slip for a
    /// force it carries without sliding; extremumSlip for a grip at or beyond the peak's.
    float SlipFor(float grip) const;
};

/// The default curves of a wheel collider.
inline constexpr WheelFrictionCurve kDefaultForwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
inline constexpr WheelFrictionCurve kDefaultSidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

}  // namespace ks
