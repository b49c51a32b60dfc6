/*
 * Rides a course by writing steering, throttle and restart to the control hub on each physics
 * tick. FixedUpdate deals first with a restart in progress, then with a crash, and otherwise calls
 * Drive. Drive finds the nearest route sample, steers at a point ahead and matches the sample's
 * speed. SetCourse must come first; without a route nothing is written.
 */
#include "missions/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"

namespace kickstand {

void MissionAutopilot::SetCourse(const Course& course, const AutopilotLimits& limits) {
    route_.emplace(course, limits);
    at_ = 0;
    holding_ = false;
}

float MissionAutopilot::progress() const {
    return route_ && !route_->samples().empty() ? route_->samples()[at_].distance : 0.0f;
}

void MissionAutopilot::FixedUpdate() {
    if (!route_ || route_->samples().empty() || !hub || !bike) return;
    const float dt = ks::Time::fixedDeltaTime();
    // The restart flag stays up until the time runs out, and the tick that reaches 0 lowers it.
    if (restartFor_ > 0.0f) {
        restartFor_ -= dt;
        hub->restartBike = restartFor_ > 0.0f;
        hub->Vertical = hub->Horizontal = 0.0f;
        return;
    }
    if (bike->crashed) {
        HandleCrash();
        return;
    }
    crashedFor_ = 0.0f;
    const ks::Transform& t = bike->transform();
    ks::Vector3 velocity{};
    if (ks::Handle<ks::Rigidbody> body = bike->GetComponent<ks::Rigidbody>()) velocity = body->velocity();
    const ks::Vector3 forward = t.forward();
    Drive(t.position(), forward, ks::Vector3::Dot(velocity, forward));
}

void MissionAutopilot::HandleCrash() {
    hub->Vertical = hub->Horizontal = 0.0f;
    crashedFor_ += ks::Time::fixedDeltaTime();
    if (crashedFor_ < steering.crashWait) return;
    crashedFor_ = 0.0f;
    restartFor_ = steering.restartHold;
    hub->restartBike = true;
    ++restarts_;
}

void MissionAutopilot::Drive(ks::Vector3 position, ks::Vector3 forward, float speed) {
    const AutopilotRoute& route = *route_;
    // The last index is passed in as the starting point for the search.
    at_ = route.Nearest(position, at_);
    const AutopilotRoute::Sample& here = route.samples()[at_];
    const bool atEnd = at_ + 1 >= route.samples().size();

    // A stop zone judges a bike below 0.1 m/s: the speed wanted falls to 0 at the route's end; over the
    // last metre (or past it) brake hard, then hold.
    if (route.stopsAtEnd() && (holding_ || atEnd || route.length() - here.distance < 1.0f)) {
        hub->Horizontal = 0.0f;
        hub->Vertical = -0.8f;
        // Once set, this keeps the brake on at every later Drive until SetCourse clears it, even
        // if the bike creeps.
        if (std::abs(speed) < 0.03f) holding_ = true;
        return;
    }

    // Pursuit: the heading error to a point ahead on the route (positive to the right).
    ks::Vector3 target =
        route.samples()[route.Ahead(at_, steering.lookAhead + steering.lookAheadTime * std::max(speed, 0.0f))]
            .position;
    // At the last sample no point lies ahead, so the aim moves 20 m along the final tangent and
    // the bike rides on straight.
    if (atEnd && !route.stopsAtEnd()) target = position + here.tangent * 20.0f;
    const float dx = target.x - position.x, dz = target.z - position.z;
    // Facing +z with the target at dx 1, dz 1, cross and dot are both 1 and the error is 45
    // degrees, clamped to full lock at the default 25; an error of 12.5 gives 0.5.
    const float cross = forward.z * dx - forward.x * dz, dot = forward.x * dx + forward.z * dz;
    const float error = std::atan2(cross, dot) * ks::Mathf::Rad2Deg;
    hub->Horizontal = std::clamp(error / steering.fullLockAngle, -1.0f, 1.0f);

    const float wanted = route.stopsAtEnd() && atEnd ? 0.0f : here.speed;
    // With default gains and 10 m/s wanted, 9 gives throttle 0.35 and 12 gives brake -0.5. At 10.3
    // the bike coasts, since up to 0.5 m/s too fast is tolerated rather than braked.
    const float gap = wanted - speed;
    if (gap > 0.0f)
        hub->Vertical = std::clamp(gap * steering.throttleGain, 0.0f, 0.9f);
    else if (gap < -0.5f)
        hub->Vertical = std::clamp(gap * steering.brakeGain, -1.0f, 0.0f);
    else
        hub->Vertical = 0.0f;
}

}  // namespace kickstand
