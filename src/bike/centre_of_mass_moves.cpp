/*
 * Computes new positions for the centre-of-mass marker without keeping any state. WheelieShift
 * sets y and z outright, so repeating it changes nothing, while BrakingShift adds to the position
 * passed in and builds up only if the caller feeds its result back.
 */
#include "bike/centre_of_mass_moves.h"

namespace kickstand {

ks::Vector3 WheelieShift(ks::Vector3 com, float massShift, float wheelbase, float rollDeg,
                         float bikeSpeedKmh) {
    com.z = massShift + wheelbase / 1.4f - 2.0f;
    float lean = 0.0f;
    if (rollDeg < 70.0f) {
        lean = rollDeg / 30.0f;
        if (lean > 0.5f) lean = 0.5f;
    }
    if (rollDeg > 290.0f) {
        lean = (360.0f - rollDeg) / 30.0f;
        if (lean > 0.5f) lean = 0.5f;
    }
    const float s = bikeSpeedKmh / 300.0f;
    // At 90 km/h s is 0.3: upright the drop is 0.3, but at 15 degrees of roll lean is 0.5 and the
    // drop jumps to 0.5.
    const float drop = s + lean > 0.5f ? 0.5f : s;
    com.y = wheelbase / 2.8f - 1.0f - drop;
    com.y = com.y + 0.002f;
    return com;
}

ks::Vector3 BrakingShift(ks::Vector3 com, const BrakingShiftInput& in) {
    if (in.bikeSpeed > 1.0f) {
        const float rearBrakeRelief = in.rearBrakeOn ? 0.0025f : 0.0f;
        com.y += in.frontBrakePower / 200000.0f + in.massShift / 50.0f - rearBrakeRelief;
        com.z += 0.05f;
    } else {
        const bool upright = in.roll < 45.0f || in.roll > 315.0f;
        const bool level = in.pitch < 5.0f || in.pitch > 355.0f;
        if (!in.crashed && upright && level) com.y = in.normalCoM;
    }
    if (com.y >= -0.1f) com.y = -0.1f;
    const float forwardLimit = in.mass / 1100.0f + 0.2f;
    if (com.z >= forwardLimit) com.z = forwardLimit;
    return com;
}

}  // namespace kickstand
