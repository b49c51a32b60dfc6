#pragma once
// The City's traffic rule, which decides every car's `isBraking` on each physics tick, before the cars
// drive: stop short of the stop line while the road's green is off (unless too close to stop), slow
// for turns, and brake for anything that moves ahead within the gap (one ray, longer than the
// sensors): to a standstill for a car, to walking pace otherwise, then the sensors steer round. A car
// stuck for a minute goes back on its loop somewhere out of view.

#include <vector>

#include "engine/core/behaviour.h"
#include "scenes/city/city_layout.h"

namespace kickstand {

class CarEngine;
class TrafficLightControl;

class CityTrafficRule final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CityTrafficRule"; }

    struct Car {
        ks::Handle<CarEngine> engine;
        int loop = 0;
        /// Seconds spent (nearly) standing.
        float stuck = 0.0f;
        /// Why it brakes this tick, for tests and the soak.
        bool forLight = false;
        /// The stop line it has begun to stop at, -1 when none.
        int stopping = -1;
    };

    /// The loops the cars drive, with their stop lines.
    std::vector<CityLoop> loops;
    /// Each crossing's lights, by crossing index.
    std::vector<ks::Handle<TrafficLightControl>> crossings;
    std::vector<Car> cars;
    CityTraffic tuning;
    /// The cars' top speed away from turns (km/h).
    float cruiseKmh = 45.0f;
    /// A car further than this from the centre along x or z has left the streets (m).
    float bounds = 200.0f;

    void FixedUpdate() override;

    /// Puts a car back on its loop at a waypoint out of the main camera's view, clear of other cars.
    void Respawn(Car& car);
    /// Distance from a point to a loop's lane (m).
    static float DistanceToLoop(const CityLoop& loop, ks::Vector3 point);
    /// Whether the crossing lets this stop line's road go.
    bool Green(const StopLine& stop) const;

private:
    void Decide(Car& car);
};

}  // namespace kickstand
