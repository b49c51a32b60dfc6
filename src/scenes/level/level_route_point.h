#pragma once
// A place along a course's sampled route: where it is, which way the road runs, and its right side.

#include <cmath>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/render/spline.h"

namespace kickstand {

struct RoutePoint {
    ks::Vector3 position;
    ks::Quaternion facing;
    ks::Vector3 right() const { return facing * ks::Vector3::right(); }
};

/// The sample nearest to `distance` metres along (samples every metre or so).
inline RoutePoint RouteAt(const std::vector<ks::SplineSample>& samples, float distance) {
    const ks::SplineSample* best = &samples.front();
    for (const ks::SplineSample& s : samples)
        if (std::abs(s.distance - distance) < std::abs(best->distance - distance)) best = &s;
    const float yaw = std::atan2(best->tangent.x, best->tangent.z) * ks::Mathf::Rad2Deg;
    return {best->position, ks::Quaternion::Euler(0.0f, yaw, 0.0f)};
}

}  // namespace kickstand
