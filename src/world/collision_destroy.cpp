/*
 * Holds a prop's bodies still until a fast enough body enters its trigger, then frees them, fires
 * the effects and starts the countdown to removal. Awake gathers the bodies, OnTriggerEnter
 * decides on the break, and Update counts only after it. The playNow flag is static, so the first
 * break turns on entry sounds for every prop.
 */
#include "world/collision_destroy.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "world/sound_picker.h"

namespace kickstand {

void CollisionDestroy::Awake() {
    streetComponent.clear();
    for (ks::Rigidbody* body : gameObject().GetComponentsInChildren<ks::Rigidbody>(true))
        streetComponent.emplace_back(body);
    setStatic();
}

void CollisionDestroy::setStatic() {
    for (const ks::Handle<ks::Rigidbody>& body : streetComponent) {
        // A kinematic body is not moved by gravity or impacts but can still be hit.
        body->SetIsKinematic(true);
        body->SetDetectCollisions(true);
    }
}

void CollisionDestroy::OnTriggerEnter(ks::Collider& other) {
    // Runs before the speed test, so slow entries sound too. The very first break is silent here,
    // because destroyIfCollision sets the flag later.
    if (playNow) {
        // A prop without sounds still breaks: the failed sound is logged and the entry goes on.
        try {
            playAudio();
        } catch (const SoundPickError& e) {
            ks::Log::Error("CollisionDestroy on '" + name() + "': " + e.what());
        }
    }
    // A collider without a body fails this hook only, as the engine reports it.
    const float speed = other.attachedRigidbody()->velocity().magnitude();
    // Exactly 5 m/s does not break a prop with the default limit.
    if (!(speed > static_cast<float>(minVelocityToDestroy))) return;
    StartTiempo = 1;
    destroyIfCollision();
    for (uniqueEffects& effect : effects) {
        if (effect.getPlayedStatus()) continue;
        // Marked before it fires, so a later entry skips this effect.
        effect.setPlayedStatus();
        if (effect.playEffect.valid() && effect.effectTransform)
            ks::Instantiate(effect.playEffect, effect.effectTransform->position(),
                            effect.effectTransform->rotation());
        if (effect.playSound) effect.playSound->Play();
    }
    for (const ks::Handle<ks::GameObject>& object : destroyObjects)
        if (object) ks::Destroy(*object);
}

void CollisionDestroy::destroyIfCollision() {
    for (const ks::Handle<ks::Rigidbody>& body : streetComponent) {
        if (!body) continue;
        body->SetIsKinematic(false);
        body->SetDetectCollisions(true);
    }
    playNow = true;
    // Any collider serves as a fallback, but a trigger replaces it, the last one if there are
    // several. Switching it off stops further entries through it.
    triggerComponent = GetComponent<ks::Collider>();
    for (ks::Collider* c : gameObject().GetComponents<ks::Collider>())
        if (c->isTrigger()) triggerComponent = c;
    if (triggerComponent) triggerComponent->SetEnabled(false);
}

void CollisionDestroy::Update() {
    if (StartTiempo != 1) return;
    tiempo += ks::Time::deltaTime();
    if (tiempo >= kRemoveAfter) ks::Destroy(gameObject());
}

void CollisionDestroy::playAudio() {
    PlayRandomSound(defaultAudioToPlay, randomIndex, kErrorPrefix);
}

}  // namespace kickstand
