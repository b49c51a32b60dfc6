#pragma once
// The two moves of the centre of mass that the stability aid suppresses: the wheelie shift under the
// full-throttle boost (back and down, so the front lifts) and the braking shift under the front brake
// (up and forward, so the bike pitches onto its front wheel). Both work on the local position of the
// bike's centre-of-mass marker.

#include "engine/core/vector3.h"

namespace kickstand {

/// The marker's position under the boost. z = massShift + wheelbase / 1.4 − 2; y = wheelbase / 2.8
/// − 1 − d + 0.002 with d = speed / 300, or 0.5 when speed / 300 plus the lean term exceeds 0.5 (the
/// lean term, roll / 30 up to 0.5 either side of upright, only decides the cap). x is kept.
ks::Vector3 WheelieShift(ks::Vector3 com, float massShift, float wheelbase, float rollDeg,
                         float bikeSpeedKmh);

/// What the braking shift reads besides the marker.
struct BrakingShiftInput {
    /// km/h.
    float bikeSpeed = 0.0f;
    /// Front brake torque at full input (N m, after the creation factor).
    float frontBrakePower = 0.0f;
    /// Fore/aft weight-shift offset (m).
    float massShift = 0.0f;
    bool rearBrakeOn = false;
    bool crashed = false;
    /// Local Euler angles of the bike (degrees, 0…360).
    float roll = 0.0f;
    float pitch = 0.0f;
    /// Riding height of the centre of mass (m).
    float normalCoM = 0.0f;
    /// Rigid body mass (kg).
    float mass = 0.0f;
};

/// The marker's position after one tick of front braking. Above 1 km/h y rises by
/// frontBrakePower / 200000 + massShift / 50 (less 0.0025 with the rear brake) and z by 0.05, both
/// accumulating; at or below 1 km/h an upright, level, riding bike gets y = normalCoM. Then y is
/// kept below −0.1 and z below mass / 1100 + 0.2.
ks::Vector3 BrakingShift(ks::Vector3 com, const BrakingShiftInput& in);

}  // namespace kickstand
