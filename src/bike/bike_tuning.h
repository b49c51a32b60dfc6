#pragma once
// The bike's tuning: what a designer adjusts without recompiling (engine, gears, brakes, air
// resistance, centre-of-mass heights, crash angles, mass, geometry, wheels), kept in
// data/bike/*.json. Every field must lie in the range data/bike/README.md gives it; a field that is
// wrong (out of range, not finite, of the wrong type) is logged with the file and the field and refuses
// the whole file, so the bike rides on the built-in tuning. Missing fields keep the built-in values.

#include <string_view>
#include <vector>

#include "bike/crash_attitude.h"

namespace kickstand {

/// A tyre friction curve (see the wheel collider): grip per unit load over slip.
struct FrictionTuning {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

struct WheelTuning {
    /// Tyre radius (m).
    float radius = 0.32f;
    /// Suspension travel (m).
    float suspensionDistance = 0.2f;
    /// Spring rate (N/m) and damper (N s/m).
    float spring = 35000.0f;
    float damper = 4500.0f;
    /// Rest point along the travel: 0 fully extended, 1 fully compressed.
    float targetPosition = 0.5f;
    /// Wheel mass (kg).
    float mass = 12.0f;
    /// Spin damping (N m s) and rolling resistance (force per unit load): what slows a coasting bike.
    float dampingRate = 0.25f;
    float rollingResistance = 0.02f;
    FrictionTuning forward{0.2f, 1.9f, 0.6f, 1.7f, 1.0f};
    FrictionTuning sideways{0.2f, 1.4f, 0.5f, 1.0f, 1.0f};
};

struct BikeTuning {
    /// Rear motor torque at full throttle, in twentieths of N m (the bike multiplies it by 20).
    float engineTorque = 21.4f;
    /// Front brake torque at full brake, in thirtieths of N m (the bike multiplies it by 30).
    float frontBrakePower = 17.0f;
    /// Air resistance: drag (1/s) = speed (m/s) / 210 × airRes.
    float airRes = 0.57f;
    /// Engine speeds (rev/min): up-shift, redline, down-shift.
    float maxEngineRpm = 9500.0f;
    float engineRedline = 10500.0f;
    float minEngineRpm = 4000.0f;
    /// Engine rev/min per wheel rev/min, first gear first.
    std::vector<float> gearRatios{25.5f, 16.4f, 12.1f, 9.55f, 7.9f, 6.8f};
    /// Gear index at the start.
    int startGear = 0;

    /// Bike and rider (kg).
    float mass = 200.0f;
    /// Centre-of-mass height (m, in the root's frame) while riding and after a crash. Riding, it hangs
    /// below the ground line so the bike swings upright like a pendulum; crashed, it sits above so
    /// the bike falls over.
    float normalCoM = -0.57f;
    float crashedCoM = -0.02f;
    /// Roll and pitch ranges (degrees, 0…360) in which the bike counts as crashed.
    CrashAngles crash{70.0f, 290.0f, 60.0f, 300.0f};

    /// Distance between the wheel colliders (m), centred on the root.
    float wheelbase = 1.4f;
    /// Height of the wheel collider objects below the root (m, local y).
    float wheelObjectHeight = -0.18f;
    /// The wheel centre at full compression, above its collider object (m).
    float wheelCenterHeight = 0.18f;
    WheelTuning front;
    WheelTuning rear;
};

/// The tuning in a data resource ("bike/bike.json"); defaults for whatever is missing; the built-in
/// tuning when anything is wrong, each problem logged with the file and field.
BikeTuning LoadBikeTuning(std::string_view resource = "bike/bike.json");

/// The same from text already read (tests and tools); `source` names it in log lines.
BikeTuning ParseBikeTuning(std::string_view text, std::string_view source);

}  // namespace kickstand
