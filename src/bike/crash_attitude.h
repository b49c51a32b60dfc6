#pragma once
// When the bike counts as crashed: its roll or its pitch inside a range the scene sets.

namespace kickstand {

/// Crash ranges in the engine's Euler degrees (0…360), both ends inclusive.
struct CrashAngles {
    /// Roll (local Euler z) range: crashAngle01 ≤ z ≤ crashAngle02.
    float rollFrom = 0.0f;
    float rollTo = 0.0f;
    /// Pitch (local Euler x) range: crashAngle03 ≤ x ≤ crashAngle04.
    float pitchFrom = 0.0f;
    float pitchTo = 0.0f;
};

/// True when the roll or the pitch lies in its crash range.
constexpr bool IsCrashAttitude(float roll, float pitch, const CrashAngles& angles) {
    return (angles.rollFrom <= roll && roll <= angles.rollTo) ||
           (angles.pitchFrom <= pitch && pitch <= angles.pitchTo);
}

}  // namespace kickstand
