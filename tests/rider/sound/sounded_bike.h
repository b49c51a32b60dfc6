#pragma once
// A bike with its engine sound on the silent back end (it keeps time and tracks what plays). With
// the bike held still, its own tick is off after creation, so a test sets the published engine
// speed, speed, gear and wheel values by hand and watches the next frame's sound follow them.

#include <type_traits>
#include <utility>

#include "bike/bike_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio.h"
#include "rider/sound/my_sounds_bike.h"

namespace kickstand::test {

/// Distinct clips whose names and lengths the tests can tell apart.
struct TestClips {
    ks::AudioClipPtr startUp = ks::test::ClipOfLength(1.5f, "start-up");
    ks::AudioClipPtr idle = ks::test::ClipOfLength(1.0f, "idle");
    ks::AudioClipPtr highRevs = ks::test::ClipOfLength(1.0f, "high revs");
    ks::AudioClipPtr gearClick = ks::test::ClipOfLength(0.1f, "gear click");
    ks::AudioClipPtr skid = ks::test::ClipOfLength(0.8f, "skid");
};

/// Audio system of this back end in a world that has none yet.
inline void UseAudio(ks::World& w, ks::AudioBackend backend = ks::AudioBackend::Silent) {
    if (w.FindSystem<ks::AudioSystem>()) return;
    ks::AudioSettings settings;
    settings.backend = backend;
    w.AddSystem<ks::AudioSystem>(settings);
}

/// The engine source and the sound member on the rig's root, as a scene sets them.
template <class Sounds>
Sounds& AddSounds(ks::GameObject& root, const TestClips& clips) {
    ks::AudioSource& engine = root.AddComponent<ks::AudioSource>();
    engine.playOnAwake = false;
    engine.loop = true;
    engine.clip = clips.idle;
    Sounds& s = root.AddComponent<Sounds>();
    s.engineStartSound = clips.startUp;
    s.gearingSound = clips.gearClick;
    s.IdleRPM = clips.idle;
    s.highRPM = clips.highRevs;
    s.skid = clips.skid;
    return s;
}

template <class Sounds>
class SoundedBike {
public:
    static constexpr bool kSecond = !std::is_same_v<Sounds, MySounds_Bike>;

    explicit SoundedBike(bool stillBike, ks::AudioBackend backend = ks::AudioBackend::Silent,
                         TestClips withClips = {})
        : clips(std::move(withClips)), bike_(Scene(backend)) {
        sounds = bike_.rig.root->GetComponent<Sounds>();
        if (stillBike) bike_.bike().SetEnabled(false);
    }

    RiddenBike& ride() { return bike_; }
    BikeComponent& bike() { return bike_.bike(); }
    controlHub& hub() { return *bike_.hub; }
    Sounds& sound() { return *sounds; }
    ks::AudioSource& engine() { return *sounds->EngineSource(); }
    ks::AudioSource& skidSource() { return *sounds->skidSound; }
    PublishedBikeValues& published() { return kSecond ? MyBike1::published : MyBike::published; }
    /// One frame of 0.02 s (one physics tick, then the sound's frame tick).
    void Frame(int n = 1) { bike_.tw.Step(n); }
    std::string Problems() const { return bike_.tw.Problems(); }

    TestClips clips;
    ks::Handle<Sounds> sounds;

private:
    BikeScene Scene(ks::AudioBackend backend) {
        BikeScene scene;
        scene.options.setUp = kSecond ? BikeSetUp::Second : BikeSetUp::First;
        scene.options.rootName = kSecond ? "rigid_bike1" : "rigid_bike";
        scene.extra = [this, backend](ks::World& w) {
            UseAudio(w, backend);
            AddSounds<Sounds>(*w.Find(kSecond ? "rigid_bike1" : "rigid_bike"), clips);
        };
        return scene;
    }
    RiddenBike bike_;
};

}  // namespace kickstand::test
