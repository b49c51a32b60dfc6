#pragma once
// A ridden bike with its rider for tests: flat ground, the control hub with its ESP indicators, the
// bike from the shipped tuning at the full-restart point facing +z, and the rider seated on it.
// Speaks in verbs: Ride, Crash, HoldRestart.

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
};

class RiddenBikeWithRider {
public:
    explicit RiddenBikeWithRider(RiderSceneOptions options = {});

    BikerMecanic& component() { return *rider.component; }
    ks::Animator& animator() { return *rider.animator; }
    BikeComponent& bikeComponent() { return *bike.bike; }
    ks::Transform& riderBone(const std::string& path) { return *rider.rider->transform().Find(path); }

    void Ride(float seconds) { tw.Simulate(seconds); }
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
