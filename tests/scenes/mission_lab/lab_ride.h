#pragma once
// The MissionLab loaded headless with the keyboard as the rider, and verbs to read it: the missions'
// components by their catalogue names, the bike, and a teleport for courses too slow to ride in a test.

#include <string>

#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "missions/mission_catalogue.h"
#include "missions/run_timer.h"
#include "progress/saved_prefs.h"
#include "scenes/mission_lab/mission_lab.h"
#include "support/test_world.h"

namespace kickstand::test {

class LabRide {
public:
    LabRide() {
        MyBike::published = {};
        tw.Build(BuildMissionLab, kMissionLabScene);
        bike = tw.Find("rigid_bike");
        body = bike->GetComponent<ks::Rigidbody>();
        tw.Step();
    }

    template <class T>
    ks::Handle<T> On(std::string_view object) {
        ks::Handle<ks::GameObject> o = tw.Find(object);
        return o ? o->GetComponent<T>() : ks::Handle<T>();
    }
    /// A mission's run timer and finish component, found by the catalogue's names.
    template <class Timer>
    ks::Handle<Timer> TimerOf(int component) {
        return On<Timer>(missions::MissionByComponent(component).startLine);
    }
    template <class Finish>
    ks::Handle<Finish> FinishOf(int component) {
        return On<Finish>(missions::MissionByComponent(component).finish);
    }

    /// Puts the bike upright with its root here (the root rides 1 m above the ground), facing `yaw`
    /// and rolling at `speed` (m/s).
    void Teleport(ks::Vector3 root, float yaw = 0.0f, float speed = 0.0f) {
        const ks::Quaternion heading = ks::Quaternion::Euler(0, yaw, 0);
        // The transform carries the rider's bodies along; moving the bike's body alone leaves them behind.
        bike->transform().SetPositionAndRotation(root, heading);
        body->SetVelocity(heading * ks::Vector3{0, 0, speed});
        body->SetAngularVelocity({});
    }
    float speedKmh() const { return MyBike::bikeSpeed; }
    void Ride(float seconds) { tw.Simulate(seconds); }

    ks::test::TestWorld tw;
    ks::Handle<ks::GameObject> bike;
    ks::Handle<ks::Rigidbody> body;
};

}  // namespace kickstand::test
