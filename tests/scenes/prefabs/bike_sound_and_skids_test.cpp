// The bike's sound and skid marks as a scene adds them: the right family member for each set-up,
// the engine source first, real clips, and a quiet log over a ride.

#include <gtest/gtest.h>

#include "bike/bike_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "rider/skid_marks/my_skid_marks.h"
#include "rider/sound/my_sounds_bike.h"
#include "rider/sound/sound_bikes.h"
#include "scenes/prefabs/bike_sound_and_skids.h"

namespace kickstand::test {
namespace {

// Describes a scene for one set-up without building it. The extra step runs later, on the world it
// is handed.
BikeScene WithSoundAndSkids(BikeSetUp setUp) {
    BikeScene scene;
    scene.options.setUp = setUp;
    scene.options.rootName = setUp == BikeSetUp::First ? "rigid_bike" : "rigid_bike1";
    scene.extra = [](ks::World& w) {
        // The silent backend lets sources play and be counted without sending anything to a sound
        // device.
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        w.AddSystem<ks::AudioSystem>(silent);
        // The lambda captures nothing, so it tells the set-up from whichever root name exists in
        // the world.
        const char* rootName = w.Find("rigid_bike") ? "rigid_bike" : "rigid_bike1";
        // Only the root and the bike component are filled in, so AddBikeSoundAndSkids has to
        // manage with these two fields of the rig.
        BikeRig rig;
        rig.root = w.Find(rootName);
        rig.bike = rig.root->GetComponent<BikeComponent>();
        AddBikeSoundAndSkids(w, rig);
    };
    return scene;
}

// Runs the same checks and the same ride for both set-ups; the template arguments name the
// component types expected on the root.
template <class Sounds, class Skids>
void ExpectSoundAndSkids(RiddenBike& r) {
    ks::GameObject& root = *r.rig.root;
    ks::Handle<Sounds> sounds = root.GetComponent<Sounds>();
    ASSERT_TRUE(sounds);
    ASSERT_TRUE(root.GetComponent<Skids>());
    EXPECT_TRUE(root.GetComponent<SoundBikes>());
    // The order of the audio sources on the root matters: the engine's has to come first.
    EXPECT_EQ(sounds->EngineSource().get(), root.GetComponents<ks::AudioSource>().front());
    EXPECT_TRUE(sounds->EngineSource()->loop) << "the idle must last";
    EXPECT_TRUE(sounds->engineStartSound && sounds->IdleRPM && sounds->skid);
    r.hub->ESPMode = true;
    r.hub->Vertical = 0.9f;
    // The slide needs speed, so the ride must pass 35 km/h within ten seconds before the brake is
    // tried.
    ASSERT_GT(r.RideUntil([&] { return r.speedKmh() > 35.0f; }, 10.0f), 0.0f);
    r.hub->Vertical = 0.0f;
    // With the throttle closed, the rear brake alone is held for a second to make the rear wheel
    // slide and the skid sound play.
    r.hub->rearBrakeOn = true;
    r.Ride(1.0f);
    EXPECT_TRUE(sounds->EngineSource()->isPlaying());
    EXPECT_GT(sounds->skidSound->playCount(), 0)
        << "the slide is heard; speed " << r.speedKmh() << " rear grip "
        << r.rear().sidewaysFriction.stiffness << " crashed " << r.bike().crashed;
    EXPECT_EQ(r.tw.Problems(), "");
}

TEST(BikeSoundAndSkids, FirstSetUpGetsMySoundsBikeAndMySkidMarks) {
    RiddenBike r(WithSoundAndSkids(BikeSetUp::First));
    ExpectSoundAndSkids<MySounds_Bike, MySkidMarks>(r);
}

TEST(BikeSoundAndSkids, SecondSetUpGetsMySoundsBike1AndMySkidMarks1) {
    RiddenBike r(WithSoundAndSkids(BikeSetUp::Second));
    ExpectSoundAndSkids<MySounds_Bike1, MySkidMarks1>(r);
}

}  // namespace
}  // namespace kickstand::test
