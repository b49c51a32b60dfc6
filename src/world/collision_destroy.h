#pragma once
// A breakable street prop: its pieces are held still until something enters its trigger faster than
// `minVelocityToDestroy`; then they fall and scatter, its one-shot effects play, and 20 s later the
// whole prop is removed. After any prop has broken, every entry sounds one of the prop's sounds.

#include <vector>

#include "engine/core/behaviour.h"
#include "world/unique_effects.h"

namespace ks {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace ks

namespace kickstand {

class CollisionDestroy final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CollisionDestroy"; }

    static constexpr const char* kErrorPrefix = "Please add Audio Source";
    /// Seconds from the break to the prop's removal.
    static constexpr float kRemoveAfter = 20.0f;

    /// Seconds since the prop broke.
    float tiempo = 0.0f;
    /// 1 once the prop broke.
    int StartTiempo = 0;
    int i = 0;
    /// Set once any prop has broken; never cleared.
    static inline bool playNow = false;
    /// Every rigid body of the prop and its children, taken at creation.
    std::vector<ks::Handle<ks::Rigidbody>> streetComponent;
    int randomIndex = 0;
    /// Speed a hitting body must exceed (m/s).
    int minVelocityToDestroy = 5;
    std::vector<uniqueEffects> effects;
    std::vector<ks::Handle<ks::AudioSource>> defaultAudioToPlay;
    std::vector<ks::Handle<ks::GameObject>> destroyObjects;
    /// The prop's trigger, switched off at the break.
    ks::Handle<ks::Collider> triggerComponent;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(ks::Collider& other) override;

    /// Raises SoundPickError when there is nothing to play.
    void playAudio();
    void setStatic();
    void destroyIfCollision();
};

}  // namespace kickstand
