#pragma once
// The bike's sounds, on the bike's root object: the start-up sound, then the idle and high-revving
// loops cross-faded by engine speed, a click on every gear change, a skid when the rear wheel slides
// or the front brake bites hard, and the start-up again whenever the player restarts the bike.
//
// One implementation serves the family; MySounds_Bike, MySounds_Bike1 and MySounds_Bike2
// (my_sounds_bike.h) pick the bike class they listen to and how much of the engine they play.
// The object must carry the engine source (an AudioSource, looping) ahead of the sources this
// component adds.

#include <string_view>

#include "bike/bike_component.h"
#include "bike/control_hub.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace ks {
class AudioSource;
}

namespace kickstand {

/// What tells the members of the engine-sound family apart.
struct EngineSoundVariant {
    /// The type name in logs and scene dumps.
    std::string_view typeName;
    /// The scene object that carries the control hub it watches for restarts.
    std::string_view hubObject;
    /// Adds the high-revving loop, switches the engine source to the idle loop and clicks on gear
    /// changes. Without it only the engine source's own clip plays (and the skid).
    bool fullEngine = true;
};

inline constexpr EngineSoundVariant kSoundsFirstBike{"MySounds_Bike", "gameScenario", false};
inline constexpr EngineSoundVariant kSoundsSecondBike{"MySounds_Bike1", "gameScenario1", true};
inline constexpr EngineSoundVariant kSoundsSecondBikeToo{"MySounds_Bike2", "gameScenario1", true};

class BikeEngineSound : public ks::Behaviour {
public:
    std::string_view typeName() const override { return variant_.typeName; }

    // ---- Scene set-up
    /// Start-up sound, played once at creation and on every restart.
    ks::AudioClipPtr engineStartSound;
    /// Gear-change click.
    ks::AudioClipPtr gearingSound;
    /// Idle loop, played on the engine source at pitch 1…2.
    ks::AudioClipPtr IdleRPM;
    /// High-revving loop, played on highRPMAudio at pitch 0…1.
    ks::AudioClipPtr highRPM;
    /// Tyre skid.
    ks::AudioClipPtr skid;

    // ---- Found or made at creation
    /// The bike component on the same object.
    ks::Handle<BikeComponent> linkToBike;
    /// The looping high-revving source (full engine only).
    ks::Handle<ks::AudioSource> highRPMAudio;
    /// The one-shot skid source both skid rules share.
    ks::Handle<ks::AudioSource> skidSound;
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    // ---- Working state
    /// Gear seen in the previous frame.
    int lastGear = 0;
    /// The skid sound was started by the front brake / by the rear wheel sliding.
    bool isSkidingFront = false;
    bool isSkidingRear = false;

    /// The engine source: the object's first AudioSource.
    const ks::Handle<ks::AudioSource>& EngineSource() const { return engineSource_; }
    const EngineSoundVariant& Variant() const { return variant_; }

    void Start() override;
    void Update() override;
    /// The engine-work routine: a second after it starts, the loops begin.
    ks::Routine playEngineWorkSound();

protected:
    BikeEngineSound(const EngineSoundVariant& variant, const PublishedBikeValues& published);
    /// The bike class this member listens to, on the same object.
    virtual ks::Handle<BikeComponent> FindBike() const = 0;

private:
    void SetUpEngineSource();
    void SetUpAddedSources();
    void MixLoops();
    void RestartOnRequest();
    void ClickOnGearChange();
    void Skid();

    const EngineSoundVariant& variant_;
    const PublishedBikeValues& published_;
    ks::Handle<ks::AudioSource> engineSource_;
    bool ready_ = false;
    bool warnedNoMaximum_ = false;
};

}  // namespace kickstand
