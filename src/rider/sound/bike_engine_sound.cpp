#include "rider/sound/bike_engine_sound.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "rider/sound/engine_sound_mix.h"
#include "rider/sound/skid_rules.h"

namespace kickstand {

BikeEngineSound::BikeEngineSound(const EngineSoundVariant& variant, const PublishedBikeValues& published)
    : variant_(variant), published_(published) {}

void BikeEngineSound::SetUpEngineSource() {
    // Taken before this component adds its own sources, which would otherwise come first.
    engineSource_ = GetComponent<ks::AudioSource>();
    if (engineSource_) return;
    ks::Log::Warning(std::string(variant_.typeName) + " on \"" + name() +
                     "\": the object has no engine AudioSource; adding a looping one");
    ks::AudioSource& engine = gameObject().AddComponent<ks::AudioSource>();
    engine.playOnAwake = false;
    engine.loop = true;
    engine.clip = IdleRPM;
    engineSource_ = engine;
}

void BikeEngineSound::SetUpAddedSources() {
    if (variant_.fullEngine) {
        ks::AudioSource& high = gameObject().AddComponent<ks::AudioSource>();
        high.playOnAwake = false;
        high.loop = true;
        high.clip = highRPM;
        high.pitch = 0.0f;
        high.volume = 0.0f;
        highRPMAudio = high;
    }
    ks::AudioSource& tyre = gameObject().AddComponent<ks::AudioSource>();
    tyre.playOnAwake = false;
    tyre.loop = false;
    tyre.clip = skid;
    tyre.pitch = 1.0f;
    tyre.volume = 1.0f;
    skidSound = tyre;
}

void BikeEngineSound::Start() {
    const std::string who = std::string(variant_.typeName) + " on \"" + name() + "\": ";
    SetUpEngineSource();
    // The hub: only the restart needs it, so a missing one silences nothing else.
    ctrlHub = ks::GameObject::Find(variant_.hubObject);
    if (ctrlHub) outsideControls = ctrlHub->GetComponent<controlHub>();
    if (!outsideControls)
        ks::Log::Error(who + "no control hub on \"" + std::string(variant_.hubObject) +
                       "\"; restarts will not replay the start-up sound");
    // The high-revving loop (full engines only) and the skid source.
    SetUpAddedSources();
    // The bike of this set-up, whose wheels and gear the sound follows.
    linkToBike = FindBike();
    if (!linkToBike) {
        ks::Log::Error(who + "no bike component of its class on the object; the engine stays silent");
        return;
    }
    if (!linkToBike->coll_frontWheel || !linkToBike->coll_rearWheel) {
        ks::Log::Error(who + "the bike has no wheel colliders; the engine stays silent");
        return;
    }
    ready_ = true;
    // The start-up sound, then the engine loop a second later.
    engineSource_->PlayOneShot(engineStartSound);
    StartCoroutine(playEngineWorkSound());
    lastGear = linkToBike->CurrentGear;
}

ks::Routine BikeEngineSound::playEngineWorkSound() {
    co_await ks::WaitForSeconds{1.0f};
    if (variant_.fullEngine) engineSource_->clip = IdleRPM;
    engineSource_->Play();
    if (variant_.fullEngine) highRPMAudio->Play();
}

void BikeEngineSound::MixLoops() {
    const float maximum = linkToBike->MaxEngineRPM;
    if (!(maximum > 0.0f) && !warnedNoMaximum_) {
        warnedNoMaximum_ = true;
        ks::Log::Warning(std::string(variant_.typeName) + " on \"" + name() +
                         "\": the bike's MaxEngineRPM is " + std::to_string(maximum) +
                         "; the engine sounds as if idling");
    }
    const EngineSoundMix mix = MixForRevvingRatio(RevvingRatio(published_.EngineRPM, maximum));
    ks::AudioSource& engine = *engineSource_;
    engine.pitch = mix.idlePitch;
    engine.volume = mix.idleVolume;
    if (variant_.fullEngine) {
        highRPMAudio->pitch = mix.highPitch;
        highRPMAudio->volume = mix.highVolume;
    }
}

void BikeEngineSound::RestartOnRequest() {
    // Every frame the flag stays set adds a start-up sound and a routine, as the buttons hold it.
    if (!outsideControls || !outsideControls->restartBike) return;
    ks::AudioSource& engine = *engineSource_;
    engine.Stop();
    engine.pitch = 1.0f;
    engine.PlayOneShot(engineStartSound);
    StartCoroutine(playEngineWorkSound());
}

void BikeEngineSound::ClickOnGearChange() {
    const int gear = linkToBike->CurrentGear;
    if (gear == lastGear) return;
    if (variant_.fullEngine) engineSource_->PlayOneShot(gearingSound);
    lastGear = gear;
}

void BikeEngineSound::Skid() {
    // One source for both rules: either one's start restarts the clip, either one's stop silences it.
    const float speed = published_.bikeSpeed;
    ks::AudioSource& tyre = *skidSound;
    auto apply = [&](SkidSoundChange change, bool& flag) {
        if (change == SkidSoundChange::Start) {
            tyre.Play();
            flag = true;
        } else if (change == SkidSoundChange::Stop) {
            tyre.Stop();
            flag = false;
        }
    };
    const BikeComponent& bike = *linkToBike;
    apply(RearSkidSound(bike.coll_rearWheel->sidewaysFriction.stiffness, isSkidingRear, speed),
          isSkidingRear);
    apply(FrontSkidSound(bike.coll_frontWheel->brakeTorque, bike.frontBrakePower, isSkidingFront, speed),
          isSkidingFront);
}

void BikeEngineSound::Update() {
    if (!ready_) return;
    MixLoops();
    RestartOnRequest();
    ClickOnGearChange();
    Skid();
}

}  // namespace kickstand
