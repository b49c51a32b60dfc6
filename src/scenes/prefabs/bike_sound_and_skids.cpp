/*
 * Adds an engine source, an engine-sound component, a skid-mark component and a SoundBikes
 * component to the rig's root. The bike's variant picks the sound and skid classes, while the
 * clips are one shared set for both. An incomplete rig is logged and left untouched.
 */
#include "scenes/prefabs/bike_sound_and_skids.h"

#include "bike/my_bike.h"
#include "bike/sound/bike_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "rider/skid_marks/my_skid_marks.h"
#include "rider/skid_marks/skid_mark_decal.h"
#include "rider/sound/my_sounds_bike.h"
#include "rider/sound/sound_bikes.h"

namespace kickstand {

namespace {

template <class Sounds>
void AddEngineSound(ks::GameObject& root, const ks::bike::BikeSounds& clips) {
    // The engine source comes first: the sound component takes the object's first source as it.
    ks::AudioSource& engine = root.AddComponent<ks::AudioSource>();
    // The source is only prepared here, looping the idle clip; it does not start by itself when
    // the bike awakes.
    engine.playOnAwake = false;
    engine.loop = true;
    engine.clip = clips.idle;
    Sounds& sounds = root.AddComponent<Sounds>();
    sounds.engineStartSound = clips.startUp;
    sounds.gearingSound = clips.gearClick;
    sounds.IdleRPM = clips.idle;
    sounds.highRPM = clips.highRevs;
    sounds.skid = clips.skid;
}

}  // namespace

void AddBikeSoundAndSkids(ks::World& /*world*/, const BikeRig& rig, const SkidMarkLook& marks) {
    if (!rig.root || !rig.bike) {
        ks::Log::Error("AddBikeSoundAndSkids: the bike rig has no root or bike component; it stays silent");
        return;
    }
    ks::GameObject& root = *rig.root;
    const ks::bike::BikeSounds& clips = ks::bike::SharedBikeSounds();
    // Compares addresses, not contents: only a bike that refers to kFirstBike itself counts as the
    // first, and a copy with equal values would get the second set-up's classes.
    const bool first = &rig.bike->Variant() == &kFirstBike;
    if (first) {
        AddEngineSound<MySounds_Bike>(root, clips);
        root.AddComponent<MySkidMarks>().skidMarkDecal = MakeSkidMarkDecal(marks);
    } else {
        AddEngineSound<MySounds_Bike1>(root, clips);
        root.AddComponent<MySkidMarks1>().skidMarkDecal = MakeSkidMarkDecal(marks);
    }
    root.AddComponent<SoundBikes>();
}

}  // namespace kickstand
