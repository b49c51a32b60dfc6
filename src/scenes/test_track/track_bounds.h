#pragma once
// The TestTrack's edge: invisible walls just inside the ground's rectangle, so a rider who leaves the
// road and crosses the hills meets a wall instead of riding off the world.

namespace ks {
class World;
}

namespace kickstand {

struct TrackLayout;

void BuildTrackBounds(ks::World& world, const TrackLayout& layout);

}  // namespace kickstand
