/*
 * Turns a run's pose track into figures along a route: the time at each split and the top speed in
 * each stretch. RouteProgress maps each position to a route distance, carrying its sample index
 * from one call to the next, so poses must be fed in riding order and each pass over a run needs
 * its own instance.
 */
#include "scenes/level/level_replay_profile.h"

#include <algorithm>
#include <cmath>

namespace kickstand {

float RouteProgress::Advance(ks::Vector3 position) {
    if (route_->samples().empty()) return 0.0f;
    index_ = route_->Nearest(position, index_);
    return route_->samples()[index_].distance;
}

std::vector<float> SplitDistances(const Course& course, float routeLength) {
    // Without gates a route of 1200 m is split at 300, 600 and 900 m.
    if (!course.gates.empty()) return course.gates;
    return {routeLength * 0.25f, routeLength * 0.5f, routeLength * 0.75f};
}

std::vector<std::optional<float>> SplitTimes(const RunRecord& run, const AutopilotRoute& route,
                                             const std::vector<float>& splits) {
    std::vector<std::optional<float>> times(splits.size());
    RouteProgress progress(route);
    std::size_t next = 0;
    const float step = run.header.physicsStep;
    for (std::size_t i = run.header.startLineTick; i < run.poses.size() && next < splits.size(); ++i) {
        const float at = progress.Advance(PositionAt(run.poses[i], kRootPosition));
        // A loop, since one tick can pass several splits, which then share its time. The crossing
        // tick itself counts as one step: with the line at tick 100 and a step of 0.02 s, tick 149
        // gives 50 steps, 1 s.
        while (next < splits.size() && at >= splits[next])
            times[next++] = static_cast<float>(i + 1 - run.header.startLineTick) * step;
    }
    return times;
}

std::vector<float> SpeedOverDistance(const RunRecord& run, const AutopilotRoute& route, int bins) {
    std::vector<float> speed(static_cast<std::size_t>(std::max(bins, 1)), -1.0f);
    const float length = route.length();
    if (length <= 0.0f || run.poses.size() < 2) return speed;
    const float step = run.header.physicsStep;
    std::size_t last = run.poses.size();
    if (run.header.runTime > 0.0f)
        last = std::min(last,
                        run.header.startLineTick + static_cast<std::size_t>(run.header.runTime / step) + 1);
    RouteProgress progress(route);
    // Speed needs the pose before, so the first tick measured is at least 1.
    const std::size_t first = std::max<std::size_t>(run.header.startLineTick, 1);
    ks::Vector3 before = PositionAt(run.poses[first - 1], kRootPosition);
    progress.Advance(before);
    for (std::size_t i = first; i < last; ++i) {
        const ks::Vector3 p = PositionAt(run.poses[i], kRootPosition);
        const float kmh = ks::Vector3::Distance(p, before) / step * 3.6f;
        before = p;
        const float at = progress.Advance(p);
        // At 410 m of 800 with 40 bins this is bin 20; at the full 800 m it would be 40, so it is
        // held to 39.
        const auto bin = std::min(speed.size() - 1, static_cast<std::size_t>(at / length * speed.size()));
        speed[bin] = std::max(speed[bin], kmh);
    }
    return speed;
}

}  // namespace kickstand
