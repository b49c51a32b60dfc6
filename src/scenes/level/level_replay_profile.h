#pragma once
// What a recorded run did along its course, read from its pose track: how far along the route the
// bike was at each tick past the starting line, when it reached each split, and its speed over the
// route's distance (for the results plot). The run and the best are read alike, so they compare.

#include <optional>
#include <vector>

#include "missions/autopilot_route.h"
#include "missions/course.h"
#include "replay/run_record.h"

namespace kickstand {

/// How far along a route a moving point is, followed from sample to sample (a route that passes near
/// itself is followed in order).
class RouteProgress {
public:
    explicit RouteProgress(const AutopilotRoute& route) : route_(&route) {}
    /// The distance along the route (m) of this position, searched ahead of the last one.
    float Advance(ks::Vector3 position);
    void Reset() { index_ = 0; }

private:
    const AutopilotRoute* route_;
    std::size_t index_ = 0;
};

/// Where the splits are along the route (m): a T mission's gates, a numbered mission's every quarter
/// of the route short of the finish.
std::vector<float> SplitDistances(const Course& course, float routeLength);

/// The time past the starting line (s) at which a run first reached each split; empty where it never did.
std::vector<std::optional<float>> SplitTimes(const RunRecord& run, const AutopilotRoute& route,
                                             const std::vector<float>& splits);

/// The run's speed (km/h) in `bins` equal stretches of the route from 0 to its length, from the
/// starting line to the judgement (or the end of the track): each the fastest tick in it; negative
/// where the run never rode that stretch.
std::vector<float> SpeedOverDistance(const RunRecord& run, const AutopilotRoute& route, int bins);

}  // namespace kickstand
