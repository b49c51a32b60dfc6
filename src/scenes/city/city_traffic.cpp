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
/// (m/s²) cars brake for a light only when they can stop within this, and start at half of it.
constexpr float kHardestStop = 7.0f;
constexpr float kEasyStop = 3.5f;
/// (m) where the front bumper stops short of the line.
constexpr float kStopShort = 1.5f;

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
            const float easy = v * v / (2.0f * kEasyStop) + 1.0f;
            const bool canStop = v * v <= 2.0f * kHardestStop * std::max(toLine + kStopShort, 0.0f);
            if (canStop && toLine < easy) brake = car.forLight = true;
        }
    }

    // Slow for the turn ahead, and through it.
    const int n = static_cast<int>(loop.waypoints.size());
    if (v > tuning.cornerKmh * kKmh) {
        for (int k = 0; k < 3; ++k) {
            const int i = (engine.currectNode + k) % n;
            if (!loop.turnStarts[static_cast<std::size_t>(i)]) continue;
            if (Vector3::Distance(loop.waypoints[static_cast<std::size_t>(i)], p) < tuning.cornerZone)
                brake = true;
            break;
        }
        if (loop.inTurn[static_cast<std::size_t>(engine.currectNode % n)] &&
            v > (tuning.cornerKmh + 6.0f) * kKmh)
            brake = true;
    }

    // Anything that moves, ahead within the gap.
    ks::RaycastHit hit;
    const Vector3 bumper = p + f * (kCityCarHalfLength + 0.05f);
    if (ks::Physics::Raycast(bumper, f, hit, tuning.gap, ks::Physics::AllLayers, engine.body()) &&
        hit.rigidbody) {
        const bool isCar = static_cast<bool>(hit.rigidbody->GetComponent<CarEngine>());
        if (isCar || v > tuning.walkingKmh * kKmh) brake = true;
    }
    engine.isBraking = brake;

    // Stuck: standing for a minute, whatever the reason.
    car.stuck = v < 0.5f ? car.stuck + ks::Time::fixedDeltaTime() : 0.0f;
    if (car.stuck > tuning.stuckSeconds) Respawn(car);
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
