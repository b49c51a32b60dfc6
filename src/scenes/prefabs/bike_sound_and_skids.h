#pragma once
// Gives a built bike its voice and its skid marks: the engine source and the engine-sound member of
// its set-up (MySounds_Bike for the first, MySounds_Bike1 for the second) with the synthesised clips,
// the skid-mark layer with the rubber decal, and the level's master volume from the sound setting.

#include "bike/bike_rig.h"
#include "rider/skid_marks/skid_mark_decal.h"

namespace ks {
class World;
}

namespace kickstand {

/// Adds to the rig's root, before its creation hooks run (inside the scene builder).
void AddBikeSoundAndSkids(ks::World& world, const BikeRig& rig, const SkidMarkLook& marks = {});

}  // namespace kickstand
