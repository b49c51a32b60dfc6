#include "engine/physics/wheel_friction_curve.h"

#include "engine/core/mathf.h"

namespace ks {

namespace {
/// Cubic Hermite on [0, 1] from value a (slope ma) to b (slope mb); slopes per unit of t.
float Hermite(float t, float a, float ma, float b, float mb) {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a + (t3 - 2 * t2 + t) * ma + (-2 * t3 + 3 * t2) * b + (t3 - t2) * mb;
}

constexpr float kOriginSlopeOverSecant = 2.0f;
constexpr int kSlipSearchSteps = 16;  // extremumSlip / 65536: far finer than any reader needs
}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = Mathf::Abs(slip);
    const float k = Mathf::Max(stiffness, 0.0f);
    float value;
    if (extremumSlip <= 0.0f) {
        value = s > 0.0f ? extremumValue : 0.0f;
    } else if (s < extremumSlip) {
        const float t = s / extremumSlip;
        value = Hermite(t, 0.0f, kOriginSlopeOverSecant * extremumValue, extremumValue, 0.0f);
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = Hermite(t, extremumValue, 0.0f, asymptoteValue, 0.0f);
    } else {
        value = asymptoteSlip > extremumSlip ? asymptoteValue : extremumValue;
    }
    const float signedValue = slip < 0.0f ? -value : value;
    return signedValue * k;
}

float WheelFrictionCurve::Peak() const {
    return Mathf::Max(Mathf::Max(extremumValue, asymptoteValue), 0.0f) * Mathf::Max(stiffness, 0.0f);
}

float WheelFrictionCurve::SlipFor(float grip) const {
    if (!(grip > 0.0f) || extremumSlip <= 0.0f) return 0.0f;
    if (grip >= Evaluate(extremumSlip)) return extremumSlip;
    // The rising piece is monotonic: halve the interval.
    float low = 0.0f, high = extremumSlip;
    for (int i = 0; i < kSlipSearchSteps; ++i) {
        const float mid = 0.5f * (low + high);
        (Evaluate(mid) < grip ? low : high) = mid;
    }
    return 0.5f * (low + high);
}

}  // namespace ks
