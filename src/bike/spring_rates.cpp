/*
 * Stateless steps for a spring's rate: each takes the current rate and returns the next.
 */
#include "bike/spring_rates.h"

namespace kickstand {

float StiffenedRearRate(float pitchDeg, float currentRate, int normalRate) {
    if (!(pitchDeg > 200.0f)) return currentRate;
    const float normal = static_cast<float>(normalRate);
    float rate = (360.0f - pitchDeg) * 500.0f + normal;
    // With normal 30000, pitch 350 gives 35000; from 320 down the cap holds it at 50000.
    if (rate >= normal + 20000.0f) rate = normal + 20000.0f;
    return rate;
}

float RelaxedRearRate(float currentRate, int normalRate) {
    return currentRate > static_cast<float>(normalRate) ? currentRate - 500.0f : currentRate;
}

// May overshoot: 29800 towards 30000 becomes 30300, then stays.
float RecoveredFrontRate(float currentRate, int normalRate) {
    return currentRate < static_cast<float>(normalRate) ? currentRate + 500.0f : currentRate;
}

}  // namespace kickstand
