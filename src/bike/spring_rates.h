#pragma once
// How the bike varies its wheel springs: the rear spring stiffens while the boost rears the bike up
// and relaxes afterwards; the second bike's front spring goes soft after each front-brake application
// and recovers. Rates in N/m.

namespace kickstand {

/// Rear rate during the boost: above pitch 200 (nose up), normal + 500 per degree of nose-up pitch,
/// at most normal + 20000; otherwise the current rate.
float StiffenedRearRate(float pitchDeg, float currentRate, int normalRate);

/// One relaxing step: 500 less while above normal (it may end up to 500 below normal).
float RelaxedRearRate(float currentRate, int normalRate);

/// One recovering step of the front spring: 500 more while below normal.
float RecoveredFrontRate(float currentRate, int normalRate);

}  // namespace kickstand
