#pragma once
// A ridden bike for tests: flat ground, the control hub on "gameScenario" with its two ESP
// indicators, and the bike built from the shipped tuning (or one a test changes), standing at the
// full-restart point facing +z. Speaks in verbs: Hold the throttle, Ride for some seconds.

#include <functional>

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "support/test_world.h"

namespace kickstand::test {

struct BikeScene {
    BikeTuning tuning = LoadBikeTuning();
    BikeRigOptions options;
    /// Extra set-up inside the scene builder (more objects, a keyboard).
    std::function<void(ks::World&)> extra;
};

class RiddenBike {
public:
    explicit RiddenBike(BikeScene scene = {}) {
        // Published values outlive scenes by design; each test starts from a fresh set.
        MyBike::published = {};
        MyBike1::published = {};
        tw.Build([&](ks::World& w) {
            ks::GameObject& ground = w.CreateObject("Ground");
            // Long enough for a minute flat out.
            ground.transform().SetPosition({0.0f, -0.5f, 2900.0f});
            ground.AddComponent<ks::BoxCollider>().SetSize({400.0f, 1.0f, 6000.0f});
            const char* hubName = scene.options.setUp == BikeSetUp::First ? "gameScenario" : "gameScenario1";
            hub = &w.CreateObject(hubName).AddComponent<controlHub>();
            hub->ESPActivo = &w.CreateObject("ESP on");
            hub->ESPINActivo = &w.CreateObject("ESP off");
            rig = BuildBikeRig(w, scene.tuning, scene.options);
            if (scene.extra) scene.extra(w);
        });
        tw.Step();
    }

    BikeComponent& bike() { return *rig.bike; }
    ks::Rigidbody& body() { return *rig.body; }
    ks::WheelCollider& front() { return *rig.frontWheel; }
    ks::WheelCollider& rear() { return *rig.rearWheel; }
    ks::Transform& root() { return rig.root->transform(); }
    const PublishedBikeValues& published() { return rig.bike->Published(); }
    float speedKmh() { return published().bikeSpeed; }

    /// Physics ticks of 0.02 s (one per frame).
    void Ride(float seconds) { tw.Simulate(seconds); }
    void Ticks(int n) { tw.Step(n); }
    /// Rides until the condition holds or the time runs out; the time taken (s), or -1.
    float RideUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            if (done()) return t + 0.02f;
        }
        return -1.0f;
    }
    /// Settles on its wheels with the hub neutral.
    void Settle() { Ride(1.0f); }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
    BikeRig rig;
};

}  // namespace kickstand::test
