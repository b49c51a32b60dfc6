/*
 * Stateless arithmetic from revs to loop settings: half the maximum revs gives pitches 1.5 and
 * 0.5, volumes 0.5 each.
 */
#include "rider/sound/engine_sound_mix.h"

#include <cmath>

namespace kickstand {

float RevvingRatio(float engineRpm, float maxEngineRpm) {
    const float r = std::abs(engineRpm / maxEngineRpm);
    return std::isfinite(r) ? r : 0.0f;
}

EngineSoundMix MixForRevvingRatio(float r) {
    return {r + 1.0f, 1.0f - r, r, r};
}

}  // namespace kickstand
