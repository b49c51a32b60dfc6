#pragma once
// Dial calibrations: where each needle stands at rest and at the top of its scale.

#include <optional>
#include <string_view>

namespace kickstand {

struct SpeedometerCalibration {
    /// Speed (km/h) at which the speed needle reaches topSpeedAngle.
    float topSpeed = 0.0f;
    /// Speed needle angles (degrees) at standstill and at topSpeed.
    float stopAngle = 0.0f;
    float topSpeedAngle = 0.0f;
    /// Engine speed (rev/min) at which the rev needle reaches topRPMAngle.
    float topRPM = 0.0f;
    /// Rev needle angles (degrees) at 0 and at topRPM.
    float stopRPMAngle = 0.0f;
    float topRPMAngle = 0.0f;
};

/// The calibration of that name; "sport" is the only one.
std::optional<SpeedometerCalibration> FindSpeedometerCalibration(std::string_view name);

}  // namespace kickstand
