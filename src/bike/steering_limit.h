#pragma once
// How far the handlebar may turn at each speed.

#include "engine/core/animation_curve.h"

namespace kickstand {

/// Maximum steer angle (degrees) over bikeSpeed (km/h): an S-curve from 20° at rest to 1° at
/// 100 km/h and above (keys (0, 20) and (100, 1), flat tangents), so 10.5° at 50 km/h.
ks::AnimationCurve DefaultSteeringLimit();

}  // namespace kickstand
