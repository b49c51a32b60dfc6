#pragma once
// A bike with its skid-mark layer and the rubber decal, and a look at the marks it has laid. With
// the bike held still its own tick is off, so a test sets the rear grip, the front brake and the
// published speed by hand, one physics tick a frame.

#include <vector>

#include "bike/bike_fixture.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "rider/skid_marks/my_skid_marks.h"
#include "rider/skid_marks/skid_mark_decal.h"

namespace kickstand::test {

/// Every mark still in the scene, in the order laid.
inline std::vector<ks::GameObject*> Marks(ks::World& w) {
    std::vector<ks::GameObject*> marks;
    w.ForEachObject([&](ks::GameObject& o) {
        if (o.name() == "skidMark(Clone)" && !o.destroyPending()) marks.push_back(&o);
    });
    return marks;
}

class MarkedBike {
public:
    explicit MarkedBike(ks::Vector3 position = {0.0f, 1.0f, -11.0f}) : bike_(Scene(position)) {
        marks = bike_.rig.root->GetComponent<MySkidMarks>();
    }

    /// Lets the bike come down on its wheels, then holds it there: its tick off and its body
    /// kinematic (a bike standing alone rocks, and a wheel would now and then lose the ground).
    void SettleAndHold() {
        bike_.Settle();
        bike_.RideUntil([&] { return bike_.front().isGrounded() && bike_.rear().isGrounded(); }, 2.0f);
        bike_.bike().SetEnabled(false);
        bike_.body().SetIsKinematic(true);
    }
    RiddenBike& ride() { return bike_; }
    BikeComponent& bike() { return bike_.bike(); }
    MySkidMarks& layer() { return *marks; }
    ks::World& world() { return bike_.tw.world(); }
    std::vector<ks::GameObject*> Laid() { return Marks(world()); }
    void Ticks(int n) { bike_.Ticks(n); }
    void SetSpeed(float kmh) { MyBike::published.bikeSpeed = kmh; }
    void SetRearGrip(float stiffness) { bike_.rear().sidewaysFriction.stiffness = stiffness; }
    void SetFrontBrake(float torque) { bike_.front().brakeTorque = torque; }
    std::string Problems() const { return bike_.tw.Problems(); }

    ks::Handle<MySkidMarks> marks;

private:
    static BikeScene Scene(ks::Vector3 position) {
        BikeScene scene;
        scene.options.position = position;
        scene.extra = [](ks::World& w) {
            w.Find("rigid_bike")->AddComponent<MySkidMarks>().skidMarkDecal = MakeSkidMarkDecal();
        };
        return scene;
    }
    RiddenBike bike_;
};

}  // namespace kickstand::test
