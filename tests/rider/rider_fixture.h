#pragma once
// A ridden bike with its rider for tests: flat ground, the control hub with its ESP indicators, the
// bike from the shipped tuning at the full-restart point facing +z, and the rider seated on it.
// Speaks in verbs: Ride, Crash, HoldRestart.

#include <functional>
#include <string>

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "bike/control_hub.h"
#include "bike/my_bike.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "rider/biker_mecanic.h"
#include "scenes/prefabs/ragdoll.h"
#include "scenes/prefabs/rider_model.h"
#include "support/test_world.h"

namespace kickstand::test {

struct RiderSceneOptions {
    BikeRigOptions bike;
    RiderPlacement placement;
    /// The hub's object name; empty: the one the set-up reads.
    std::string hubName;
};

class RiddenBikeWithRider {
public:
    explicit RiddenBikeWithRider(RiderSceneOptions options = {});

    BikerMecanic& component() { return *rider.component; }
    ks::Animator& animator() { return *rider.animator; }
    BikeComponent& bikeComponent() { return *bike.bike; }
    ks::Transform& riderBone(const std::string& path) { return *rider.rider->transform().Find(path); }

    void Ride(float seconds) { tw.Simulate(seconds); }
    /// Rides until the condition holds or the time runs out; false when it ran out.
    bool RideUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += 0.02f) {
            tw.Step();
            if (done()) return true;
        }
        return false;
    }
    bool RideUntilKmh(float kmh) {
        return RideUntil([&] { return bike.bike->Published().bikeSpeed >= kmh; }, 20.0f);
    }
    /// The bike falls over in this tick (its crash flag set as its crash test would).
    void Crash() {
        bike.bike->crashed = true;
        tw.Step();
    }
    /// Holds the hub's restart flag for this long, then lets go.
    void HoldRestart(float seconds = 0.1f) {
        hub->restartBike = true;
        tw.Simulate(seconds);
        hub->restartBike = false;
        tw.Step();
    }
    int RagdollCount() {
        int n = 0;
        tw.world().ForEachObject([&](ks::GameObject& o) {
            if (o.name() == "char_ragDoll(Clone)" && !o.destroyPending()) ++n;
        });
        return n;
    }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
    BikeRig bike;
    RiderRig rider;
};

}  // namespace kickstand::test
