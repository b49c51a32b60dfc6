#pragma once
// A deterministic rider in place of the keyboard and the touch controls: it writes the control hub on
// every physics tick so that the bike follows a course's route (pursuit of a point ahead on it), at the
// speed the route allows (bends, ramps, braking distance), stops and holds still at a stop zone, and
// restarts the bike on the spot after a crash. It reads only the bike's pose, speed and crash flag.

#include <optional>

#include "bike/bike_component.h"
#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "missions/autopilot_route.h"

namespace kickstand {

struct AutopilotSteering {
    /// The point pursued lies this far ahead (m) ...
    float lookAhead = 6.0f;
    /// ... plus this many seconds of travel.
    float lookAheadTime = 0.45f;
    /// Full steering at this heading error (degrees).
    float fullLockAngle = 25.0f;
    /// Throttle per m/s below the speed wanted, and brake per m/s above it.
    float throttleGain = 0.35f;
    float brakeGain = 0.25f;
    /// Seconds a crashed bike lies before the restart, and how long the restart is held.
    float crashWait = 1.0f;
    float restartHold = 0.1f;
};

class MissionAutopilot final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MissionAutopilot"; }

    ks::Handle<controlHub> hub;
    ks::Handle<BikeComponent> bike;
    AutopilotSteering steering;

    void SetCourse(const Course& course, const AutopilotLimits& limits = {});
    /// The distance ridden along the route (m).
    float progress() const;
    /// At a stop zone: standing still at the route's end.
    bool holding() const { return holding_; }
    int restarts() const { return restarts_; }

    void FixedUpdate() override;

private:
    void Drive(ks::Vector3 position, ks::Vector3 forward, float speed);
    void HandleCrash();

    std::optional<AutopilotRoute> route_;
    std::size_t at_ = 0;
    float crashedFor_ = 0.0f;
    float restartFor_ = 0.0f;
    bool holding_ = false;
    int restarts_ = 0;
};

}  // namespace kickstand
