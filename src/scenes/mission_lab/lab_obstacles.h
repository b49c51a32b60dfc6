#pragma once
// The MissionLab's obstacles: a cone slalom whose cones brake the bike through a trigger on each, two
// overlapping sections fenced while the bike is inside, and a stack of crates; every cone and crate
// goes back to its start pose on the obstacle reset.

#include <vector>

#include "engine/core/handle.h"

namespace ks {
class World;
}

namespace kickstand {

namespace missions {
class ColisionCono;
}

/// Builds them; the cones' hit components, for the scene to give their panel.
std::vector<ks::Handle<missions::ColisionCono>> BuildLabObstacles(ks::World& world);

}  // namespace kickstand
