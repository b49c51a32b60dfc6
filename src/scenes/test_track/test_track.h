#pragma once
// "TestTrack": a riding scene to try the bike in. A long level straight, a loop with a hill, esses
// and a ramp, a practice pad with a line of cones and a kicker; the bike at the full-restart point
// with its rider, engine sound and skid marks, its hub, keyboard and touch controls, chase camera
// and dials.

#include "bike/bike_rig.h"

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kTestTrackScene = "TestTrack";

void BuildTestTrack(ks::World& world);
/// Starts the track's surfaces on worker threads, for the BuildTestTrack that follows.
void PrepareTestTrack();
void RegisterTestTrack(ks::SceneRegistry& scenes);

}  // namespace kickstand
