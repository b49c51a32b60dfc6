#pragma once
// What makes the TestTrack a place: sky, sun and fog, the road and pad surfaces, trees, the start
// gantry and the distance boards along the straight.

namespace ks {
class World;
}

namespace kickstand {

class TrackGround;

/// (m) the road and the pad are drawn this far above the ground the wheels ride on (kerbs a little
/// more), clear of the grass; whatever lies on the road sits above it.
inline constexpr float kRoadSurfaceLift = 0.03f;

void BuildTrackAtmosphere(ks::World& world);
void BuildTrackSurfaces(ks::World& world, const TrackGround& ground);
/// Starts the road's surfaces on worker threads, for the BuildTrackSurfaces that follows.
void PrepareTrackSurfaces();
void BuildTrackScenery(ks::World& world, const TrackGround& ground);

}  // namespace kickstand
