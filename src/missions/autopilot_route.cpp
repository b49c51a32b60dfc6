/*
 * Turns a course's centre line into samples holding position, heading, distance and speed. The
 * constructor starts them at top speed, lowers them for bends, ramps and the final stop, then
 * works backwards so that each slow place also limits the samples before it. Nearest and Ahead
 * only read the finished samples: one finds a position on the route, the other looks forward from
 * it.
 */
#include "missions/autopilot_route.h"

#include <algorithm>
#include <cmath>

#include "engine/render/spline.h"

namespace kickstand {

namespace {

ks::Vector3 Flat(ks::Vector3 v) {
    // Height goes before normalising, so slopes do not affect the heading; a vertical or zero
    // tangent falls back to forward instead of a division by nearly zero.
    v.y = 0.0f;
    const float m = v.magnitude();
    return m > 1e-6f ? v / m : ks::Vector3::forward();
}

}  // namespace

AutopilotRoute::AutopilotRoute(const Course& course, const AutopilotLimits& limits)
    : stopsAtEnd_(course.finish == FinishKind::StopZone) {
    if (course.route.size() < 2) return;
    const ks::Spline spline(course.route);
    for (const ks::SplineSample& s : spline.SampleByDistance(1.0f))
        samples_.push_back({s.position, Flat(s.tangent), s.distance, limits.topSpeed});
    const std::size_t n = samples_.size();

    // Bends: the heading change over a few metres either side gives the curvature.
    constexpr std::size_t kSpan = 4;
    for (std::size_t i = 0; i < n; ++i) {
        // The span is cut at the route's ends, so the arc is measured from the samples, not taken
        // as 8 m.
        const std::size_t a = i >= kSpan ? i - kSpan : 0, b = std::min(n - 1, i + kSpan);
        const float arc = samples_[b].distance - samples_[a].distance;
        if (arc <= 0.0f) continue;
        const float cosTurn =
            std::clamp(ks::Vector3::Dot(samples_[a].tangent, samples_[b].tangent), -1.0f, 1.0f);
        const float curvature = std::acos(cosTurn) / arc;
        // Near-straight stretches keep their speed. With 4 m/s^2 allowed, a curvature of 0.04
        // gives sqrt(4 / 0.04) = 10 m/s.
        if (curvature > 1e-4f)
            samples_[i].speed =
                std::min(samples_[i].speed, std::sqrt(limits.lateralAcceleration / curvature));
    }
    for (const CourseRamp& ramp : course.ramps)
        for (Sample& s : samples_)
            if (s.distance >= ramp.at - limits.rampRunUp && s.distance <= ramp.at + ramp.length)
                s.speed = std::min(s.speed, ramp.speed);
    // Must come before the braking pass, which carries this zero back along the route.
    if (stopsAtEnd_) samples_.back().speed = 0.0f;

    // Braking distance: no sample may be faster than a braking bike could leave it for the next.
    for (std::size_t i = n - 1; i-- > 0;) {
        const float ds = samples_[i + 1].distance - samples_[i].distance;
        // With braking 4.5 and samples 1 m apart, the one before a standstill gets sqrt(2 * 4.5 *
        // 1) = 3 m/s, and the one before that sqrt(9 + 9) = 4.2 m/s.
        samples_[i].speed =
            std::min(samples_[i].speed,
                     std::sqrt(samples_[i + 1].speed * samples_[i + 1].speed + 2.0f * limits.braking * ds));
    }
}

std::size_t AutopilotRoute::Nearest(ks::Vector3 p, std::size_t from, float window) const {
    if (samples_.empty()) return 0;
    // From a sample at 100 m with a 40 m window, the search covers 95 to 140 m.
    const float lo = samples_[std::min(from, samples_.size() - 1)].distance - 5.0f;
    const float hi = lo + 5.0f + window;
    std::size_t best = from;
    float bestD = 1e30f;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (samples_[i].distance < lo) continue;
        if (samples_[i].distance > hi) break;
        const float dx = samples_[i].position.x - p.x, dz = samples_[i].position.z - p.z;
        const float d = dx * dx + dz * dz;
        if (d < bestD) bestD = d, best = i;
    }
    return best;
}

std::size_t AutopilotRoute::Ahead(std::size_t i, float ahead) const {
    // Stops on the first sample at or past the target, so the result rounds forward.
    const float target = samples_[i].distance + ahead;
    while (i + 1 < samples_.size() && samples_[i].distance < target) ++i;
    return i;
}

}  // namespace kickstand
