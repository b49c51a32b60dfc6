#pragma once
// The autopilot's reading of a course: the route sampled every metre with the speed it may be ridden
// at, from its curvature, the ramps to take at their speed, and the braking distance to every slower
// place ahead (and to a standstill at a stop zone).

#include <vector>

#include "engine/core/vector3.h"
#include "missions/course.h"

namespace kickstand {

struct AutopilotLimits {
    /// Top speed on a straight (m/s).
    float topSpeed = 30.0f;
    /// Sideways acceleration allowed in a bend (m/s^2).
    float lateralAcceleration = 4.0f;
    /// Deceleration planned for when braking (m/s^2).
    float braking = 4.5f;
    /// Ramps are approached at their speed from this far before them (m).
    float rampRunUp = 25.0f;
};

class AutopilotRoute {
public:
    struct Sample {
        ks::Vector3 position;
        /// Unit direction of travel in the ground plane.
        ks::Vector3 tangent;
        /// Distance from the start (m).
        float distance = 0.0f;
        /// The speed to ride at here (m/s).
        float speed = 0.0f;
    };

    AutopilotRoute(const Course& course, const AutopilotLimits& limits = {});

    const std::vector<Sample>& samples() const { return samples_; }
    float length() const { return samples_.empty() ? 0.0f : samples_.back().distance; }
    bool stopsAtEnd() const { return stopsAtEnd_; }
    /// The sample nearest to p in the ground plane, searched from `from` over `window` metres ahead
    /// and a little behind (so a route that crosses itself is followed in order).
    std::size_t Nearest(ks::Vector3 p, std::size_t from, float window = 40.0f) const;
    /// The sample `ahead` metres after `i`; past the end, the end.
    std::size_t Ahead(std::size_t i, float ahead) const;

private:
    std::vector<Sample> samples_;
    bool stopsAtEnd_ = false;
};

}  // namespace kickstand
