/*
 * Builds the scene the rider tests share: it resets the published bike values, then creates the
 * ground, hub, bike and rider, and steps once before the test body runs. The rider comes last
 * because AddRider needs the finished bike.
 */
#include "rider/rider_fixture.h"

#include "engine/physics/box_collider.h"

namespace kickstand::test {

RiddenBikeWithRider::RiddenBikeWithRider(RiderSceneOptions options) {
    // Published values outlive scenes by design; each test starts from a fresh set.
    MyBike::published = {};
    MyBike1::published = {};
    tw.Build([&](ks::World& w) {
        ks::GameObject& ground = w.CreateObject("Ground");
        // The box is 1 high, so its top lies at y = 0, and it reaches from z = -100 to 1900.
        ground.transform().SetPosition({0.0f, -0.5f, 900.0f});
        ground.AddComponent<ks::BoxCollider>().SetSize({400.0f, 1.0f, 2000.0f});
        std::string hubName = options.bike.setUp == BikeSetUp::First ? "gameScenario" : "gameScenario1";
        if (!options.hubName.empty()) hubName = options.hubName;
        hub = &w.CreateObject(hubName).AddComponent<controlHub>();
        hub->ESPActivo = &w.CreateObject("ESP on");
        hub->ESPINActivo = &w.CreateObject("ESP off");
        bike = BuildBikeRig(w, LoadBikeTuning(), options.bike);
        rider = AddRider(w, bike, options.placement);
    });
    tw.Step();
}

}  // namespace kickstand::test
