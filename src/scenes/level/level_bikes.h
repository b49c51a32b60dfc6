#pragma once
// The Level's four bikes, one per model, each with its chase camera: bikes 0-2 on the first set-up
// (hub "gameScenario" with the keyboard and touch controls, "rigid_bike"), bike 3 on the second
// ("rigid_bike1" on "gameScenario1", fed by the hub mirror built before it). Pair 0 is built active
// and 1-3 inactive, so a level nobody switches rides bike 0; the bike selection activates another pair.

#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "scenes/prefabs/bike_setup.h"

namespace kickstand {

struct LevelBikes {
    /// `Moto` ... `Moto3` and `Cam` ... `Cam3`.
    std::array<ks::Handle<ks::GameObject>, 4> moto;
    std::array<ks::Handle<ks::GameObject>, 4> cam;
    std::array<BikeSetup, 4> setups;
    /// The hub every control writes ("gameScenario").
    ks::Handle<controlHub> hub;
    /// What activates and deactivates with each pair besides its bike and camera (bike 3: its hub and
    /// the mirror).
    std::array<std::vector<ks::Handle<ks::GameObject>>, 4> companions;
    /// Each pair's around camera, kept off while the pair is not ridden.
    std::array<ks::Handle<ks::GameObject>, 4> aroundCameras;

    /// Shows pair `k` and hides the others, as the bike selection does.
    void Ride(int k);
};

/// Builds the four pairs at `position`; `controls` adds the keyboard and touch controls to the hub.
LevelBikes BuildLevelBikes(ks::World& world, ks::Vector3 position, bool controls);

}  // namespace kickstand
