#include "scenes/city/city_traffic.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "scenes/prefabs/city_car.h"
#include "world/car_engine.h"
#include "world/traffic_light_control.h"

namespace kickstand {

namespace {

using ks::Vector3;

constexpr float kKmh = 1.0f / 3.6f;
/// (m/s²) cars brake for a light only when their brakes (about 3.7 m/s²) can stop them before the
/// line, and begin to stop when this easy braking would.
constexpr float kHardestStop = 3.6f;
constexpr float kEasyStop = 3.0f;
/// (m) where the front bumper stops short of the line.
constexpr float kStopShort = 1.5f;
/// (m/s², m) following a car: the braking counted on, and the gap kept to it at a standstill.
constexpr float kFollowBraking = 3.0f;
constexpr float kFollowGap = 5.0f;

}  // namespace

float CityTrafficRule::DistanceToLoop(const CityLoop& loop, Vector3 point) {
    float best = 1e9f;
    const std::size_t n = loop.waypoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = loop.waypoints[i], b = loop.waypoints[(i + 1) % n];
        const Vector3 ab = b - a;
        const float t = ks::Mathf::Clamp01(Vector3::Dot(point - a, ab) / std::max(ab.sqrMagnitude(), 1e-6f));
        Vector3 d = point - (a + ab * t);
        d.y = 0.0f;
        best = std::min(best, d.magnitude());
    }
    return best;
}

bool CityTrafficRule::Green(const StopLine& stop) const {
    const TrafficLightControl* lights = stop.crossing < static_cast<int>(crossings.size())
                                            ? crossings[static_cast<std::size_t>(stop.crossing)].get()
                                            : nullptr;
    if (!lights) return true;
    return stop.alongX ? lights->greenOnX() : lights->greenOnZ();
}

void CityTrafficRule::FixedUpdate() {
    for (Car& car : cars)
        if (car.engine) Decide(car);
}

void CityTrafficRule::Decide(Car& car) {
    CarEngine& engine = *car.engine;
    const CityLoop& loop = loops[static_cast<std::size_t>(car.loop)];
    const ks::Transform& t = engine.transform();
    const Vector3 p = t.position(), f = t.forward();
    const float v = std::max(0.0f, engine.currentSpeed * kKmh);
    bool brake = false;
    car.forLight = false;
    const int n = static_cast<int>(loop.waypoints.size());

    // A car that swerved past its waypoint more than a metre off moves on to the next one rather
    // than turning back for it.
    {
        const int node = engine.currectNode % n;
        const Vector3 w = loop.waypoints[static_cast<std::size_t>(node)];
        const Vector3 before = loop.waypoints[static_cast<std::size_t>((node + n - 1) % n)];
        Vector3 lane = w - before;
        lane.y = 0.0f;
        Vector3 off = p - w;
        off.y = 0.0f;
        if (lane.sqrMagnitude() > 1e-4f && Vector3::Dot(off, lane) > 0.0f && off.magnitude() < 8.0f)
            engine.currectNode = (node + 1) % n;
    }

    // The light ahead.
    const int node = engine.currectNode;
    const int next = node >= 0 && node < static_cast<int>(loop.nextStop.size())
                         ? loop.nextStop[static_cast<std::size_t>(node)]
                         : -1;
    if (next >= 0) {
        const StopLine& stop = loop.stops[static_cast<std::size_t>(next)];
        const float toLine =
            Vector3::Dot(stop.position - p, stop.direction) - kCityCarHalfLength - kStopShort;
        if (toLine > -kStopShort && !Green(stop)) {
            // A car that began to stop keeps stopping; one that meets the yellow too close to stop
            // goes on, as drivers do.
            const float easy = v * v / (2.0f * kEasyStop) + 1.0f;
            const bool canStop = v * v <= 2.0f * kHardestStop * std::max(toLine + kStopShort, 0.0f);
            if (car.stopping == next || (canStop && toLine < easy)) {
                brake = car.forLight = true;
                car.stopping = next;
            }
        } else {
            car.stopping = -1;
        }
    }

    // Slow for the turn ahead, and through it: the motor is cut above the turning speed and the
    // brakes hold a car that comes in faster.
    bool turning = loop.inTurn[static_cast<std::size_t>(engine.currectNode % n)];
    for (int k = 0; k < 3 && !turning; ++k) {
        const int i = (engine.currectNode + k) % n;
        if (!loop.turnStarts[static_cast<std::size_t>(i)]) continue;
        turning = Vector3::Distance(loop.waypoints[static_cast<std::size_t>(i)], p) < tuning.cornerZone;
        break;
    }
    engine.maxSpeed = turning ? tuning.cornerKmh : cruiseKmh;
    if (turning && v > (tuning.cornerKmh + 3.0f) * kKmh) brake = true;

    // Anything that moves, ahead within the gap (longer at speed): a car ahead is followed at a
    // distance the closing speed can be braked away in, down to a standstill; anything else (the
    // bike, a rider, a prop) slows the car to walking pace, and then the sensors steer round it.
    ks::RaycastHit hit;
    const Vector3 bumper = p + f * (kCityCarHalfLength + 0.05f);
    // Along the lane: towards the waypoint after the next, so a turn ahead is looked round.
    Vector3 look = loop.waypoints[static_cast<std::size_t>((engine.currectNode + 1) % n)] - bumper;
    look.y = 0.0f;
    if (look.sqrMagnitude() < 16.0f || Vector3::Dot(look.normalized(), f) < 0.5f) look = f;
    const float reach = std::max(tuning.gap, v * v / (2.0f * kFollowBraking) + kFollowGap + 2.0f);
    if (ks::Physics::Raycast(bumper, look, hit, reach, ks::Physics::AllLayers, engine.body()) &&
        hit.rigidbody) {
        if (hit.rigidbody->GetComponent<CarEngine>()) {
            const float closing = std::max(0.0f, v - Vector3::Dot(hit.rigidbody->velocity(), f));
            if (hit.distance < kFollowGap ||
                hit.distance - kFollowGap < closing * closing / (2.0f * kFollowBraking))
                brake = true;
        } else if (v > tuning.walkingKmh * kKmh && hit.distance < tuning.gap) {
            brake = true;
        }
    }
    engine.isBraking = brake;

    // Stuck: standing for a minute, whatever the reason; or knocked off the city altogether.
    car.stuck = v < 0.5f ? car.stuck + ks::Time::fixedDeltaTime() : 0.0f;
    const bool lost = p.y < -2.0f || std::abs(p.x) > bounds || std::abs(p.z) > bounds ||
                      Vector3::Dot(t.up(), Vector3::up()) < 0.2f;
    if (car.stuck > tuning.stuckSeconds || (lost && car.stuck > 3.0f) || p.y < -20.0f) Respawn(car);
}

void CityTrafficRule::Respawn(Car& car) {
    CarEngine& engine = *car.engine;
    const CityLoop& loop = loops[static_cast<std::size_t>(car.loop)];
    const int n = static_cast<int>(loop.waypoints.size());
    const ks::Handle<ks::Camera> cam = ks::Camera::main();
    const Vector3 eye = cam ? cam->transform().position() : Vector3{};
    const Vector3 look = cam ? cam->transform().forward() : Vector3::forward();
    // Start from a different place each time the car is stuck, so it does not return to one spot.
    const int start = (engine.currectNode + n / 2) % n;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        const int next = (i + 1) % n;
        if (loop.turnStarts[static_cast<std::size_t>(i)]) continue;
        const Vector3 at = loop.waypoints[static_cast<std::size_t>(i)];
        const Vector3 toAt = at - eye;
        const bool seen = toAt.magnitude() < 60.0f || Vector3::Dot(toAt.normalized(), look) > 0.2f;
        if (seen && k + 1 < n) continue;
        bool clear = true;
        for (const Car& other : cars)
            if (other.engine && other.engine.get() != &engine &&
                Vector3::Distance(other.engine->transform().position(), at) < 12.0f)
                clear = false;
        if (!clear && k + 1 < n) continue;
        Vector3 ahead = loop.waypoints[static_cast<std::size_t>(next)] - at;
        ahead.y = 0.0f;
        const ks::Quaternion heading = ks::Quaternion::LookRotation(ahead.normalized());
        engine.transform().SetPositionAndRotation(at + Vector3{0.0f, 0.1f, 0.0f}, heading);
        if (ks::Handle<ks::Rigidbody> body = engine.GetComponent<ks::Rigidbody>()) {
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
        engine.currectNode = next;
        engine.targetSteerAnlge = 0.0f;
        car.stuck = 0.0f;
        return;
    }
}

}  // namespace kickstand
