// The physics half of the trail scene.

#include "trail_ride.h"

#include "../marked_bike.h"
#include "bike/my_bike.h"
#include "engine/physics/box_collider.h"

namespace kickstand::test {

// Sets up the physical side of the trail scene and drives the scripted ride that leaves the marks.
// The build resets the static published bike state first, because the ride's throttle phase ends
// on the published speed and an old value could cut it short. The ground box is 1 high and centred
// at -0.5, which puts its top at y = 0. The ride finds its controls by the name "gameScenario", so
// the build must come first.
void BuildTrailRide(ks::World& w) {
    MyBike::published = {};
    ks::GameObject& ground = w.CreateObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<ks::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
    controlHub& hub = w.CreateObject("gameScenario").AddComponent<controlHub>();
    hub.ESPActivo = &w.CreateObject("ESP on");
    hub.ESPINActivo = &w.CreateObject("ESP off");
    BuildBikeRig(w, LoadBikeTuning()).root->AddComponent<MySkidMarks>().skidMarkDecal = MakeSkidMarkDecal();
}

void RideTrail(ks::World& w, float frameSeconds) {
    controlHub& hub = *w.Find("gameScenario")->GetComponent<controlHub>();
    hub.ESPMode = true;
    auto ride = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += frameSeconds) w.Frame(frameSeconds);
    };
    // A second without throttle lets the bike settle on its wheels.
    ride(1.0f);
    hub.Vertical = 0.9f;
    // The 8 s limit ends the loop even if the bike does not reach 50 km/h.
    for (float t = 0.0f; t < 8.0f && MyBike::bikeSpeed < 50.0f; t += frameSeconds) w.Frame(frameSeconds);
    hub.Vertical = 0.0f;
    hub.rearBrakeOn = true;
    hub.Horizontal = 0.05f;
    ride(1.6f);
    hub.rearBrakeOn = false;
    hub.Horizontal = 0.0f;
    ride(0.3f);
}

float MyBikeSpeedForTest() {
    return MyBike::bikeSpeed;
}

std::vector<ks::GameObject*> TrailMarks(ks::World& w) {
    return Marks(w);
}

}  // namespace kickstand::test
