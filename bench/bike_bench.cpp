// One physics tick of a ridden bike: the bike's own steps plus the physics step, on flat ground
// with the throttle open and a little steering.

#include <benchmark/benchmark.h>

#include "bike/bike_rig.h"
#include "bike/control_hub.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace {

void BM_BikePhysicsTick(benchmark::State& state) {
    ks::World world;
    kickstand::BikeRig rig;
    ks::Handle<kickstand::controlHub> hub;
    world.LoadSceneNow("Bench", [&](ks::World& w) {
        ks::GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<ks::BoxCollider>().SetSize({100000.0f, 1.0f, 100000.0f});
        hub = &w.CreateObject("gameScenario").AddComponent<kickstand::controlHub>();
        rig = kickstand::BuildBikeRig(w, kickstand::LoadBikeTuning());
    });
    world.Frame(0.02f);
    hub->Vertical = 0.9f;
    hub->Horizontal = 0.1f;
    for (auto _ : state) {
        // Keep it riding: stand it up again whenever it has fallen.
        hub->restartBike = rig.bike->crashed;
        world.Frame(0.02f);
    }
    state.SetLabel("one frame of 0.02 s = one physics tick");
}
BENCHMARK(BM_BikePhysicsTick);

}  // namespace
