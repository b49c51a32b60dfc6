#include "rider/speedometer/speedometer_calibration.h"

namespace kickstand {

std::optional<SpeedometerCalibration> FindSpeedometerCalibration(std::string_view name) {
    // The speed needle sweeps 215 degrees up to 210 km/h, the rev needle 200 degrees up to 12000.
    if (name == "sport") return SpeedometerCalibration{210.0f, -215.0f, 0.0f, 12000.0f, -200.0f, 0.0f};
    return std::nullopt;
}

}  // namespace kickstand
