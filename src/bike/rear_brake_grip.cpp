/*
 * Steps the rear brake's grip loss by one tick; the caller must pass the returned loss into the
 * next call.
 */
#include "bike/rear_brake_grip.h"

namespace kickstand {

WheelGrip StepRearBrakeGrip(float loss, bool braking, float massShift, float bikeSpeedKmh) {
    WheelGrip grip;
    if (braking) {
        grip.front = 1.0f + 3.0f * massShift - 0.5f * loss;
        loss = loss + 0.025f - bikeSpeedKmh / 10000.0f;
        // At 60 km/h loss grows by 0.019 a tick up to 0.7, leaving the rear 0.3.
        const float cap = 0.9f - bikeSpeedKmh / 300.0f;
        if (loss > cap) loss = cap;
        grip.rear = 1.0f - loss;
    } else {
        loss -= 0.05f;
        if (loss < 0.0f) loss = 0.0f;
        grip.rear = 1.0f - loss;
        grip.front = 1.0f - loss;
    }
    grip.loss = loss;
    return grip;
}

}  // namespace kickstand
