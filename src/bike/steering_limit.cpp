/*
 * Builds the speed-to-steer-angle curve, a fresh one on each call.
 */
#include "bike/steering_limit.h"

namespace kickstand {

ks::AnimationCurve DefaultSteeringLimit() {
    return ks::AnimationCurve{{0.0f, 20.0f, 0.0f, 0.0f}, {100.0f, 1.0f, 0.0f, 0.0f}};
}

}  // namespace kickstand
