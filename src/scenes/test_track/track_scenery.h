#pragma once
// What makes the TestTrack a place: sky, sun and fog, the road and pad surfaces, trees, the start
// gantry and the distance boards along the straight.

namespace ks {
class World;
}

namespace kickstand {

class TrackGround;

void BuildTrackAtmosphere(ks::World& world);
void BuildTrackSurfaces(ks::World& world, const TrackGround& ground);
void BuildTrackScenery(ks::World& world, const TrackGround& ground);

}  // namespace kickstand
