/*
 * Stateless drive-train arithmetic: wheel speed times gear ratio gives the engine speed, which
 * ShiftGears then tests against its two limits to pick a gear.
 */
#include "bike/drive_train.h"

#include "engine/core/mathf.h"

namespace kickstand {

float PublishedBikeSpeed(float metresPerSecond) {
    return ks::Mathf::Round(metresPerSecond * 3.6f * 10.0f) * 0.1f;
}

float EngineSpeed(float rearWheelRpm, float gearRatio, float redline, float maxRpm) {
    const float rpm = rearWheelRpm * gearRatio;
    return rpm > redline ? maxRpm : rpm;
}

int ShiftGears(int currentGear, float engineRpm, float rearWheelRpm, std::span<const float> ratios,
               float maxRpm, float minRpm) {
    const int count = static_cast<int>(ratios.size());
    int gear = currentGear;
    if (engineRpm >= maxRpm) {
        for (int i = 0; i < count; ++i) {
            if (rearWheelRpm * ratios[static_cast<std::size_t>(i)] < maxRpm) {
                gear = i;
                break;
            }
        }
    }
    if (engineRpm <= minRpm) {
        for (int j = count - 1; j >= 0; --j) {
            // With the default ratios, 300 wheel rpm in top gear gives 2040; searching down from
            // the top, index 1 is the first above 4000, at 4920. A standing wheel qualifies in no
            // gear, so the gear stays.
            if (rearWheelRpm * ratios[static_cast<std::size_t>(j)] > minRpm) {
                gear = j;
                break;
            }
        }
    }
    return gear;
}

float ReverseTorque(float bikeSpeedKmh, float throttle, float engineTorque) {
    return 50.0f * bikeSpeedKmh - throttle * engineTorque / 10.0f;
}

}  // namespace kickstand
