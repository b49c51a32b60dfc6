#pragma once
// A bike that rides off and slides on the rear brake, leaving a curved trail, for the window test.
// Split in two halves that never meet in one file: the physics half (ground collider, bike, ride)
// and the look half (ground mesh, camera, sun), as the two layers each define a Bounds.

#include <vector>

#include "engine/core/vector3.h"

namespace ks {
class World;
class GameObject;
}  // namespace ks

namespace kickstand::test {

/// Ground collider (top at y = 0) and the first bike set-up with its skid marks.
void BuildTrailRide(ks::World& w);
/// Throttle to about 50 km/h, then the rear brake held while steering a little: a slide.
void RideTrail(ks::World& w, float frameSeconds);
/// The ridden bike's published speed (km/h).
float MyBikeSpeedForTest();
/// The marks laid so far.
std::vector<ks::GameObject*> TrailMarks(ks::World& w);

/// Asphalt ground, sun and camera.
void BuildTrailLook(ks::World& w);
/// Puts the camera above the trail, looking down on it at an angle.
void FrameTrail(ks::World& w, ks::Vector3 trailCentre);

}  // namespace kickstand::test
