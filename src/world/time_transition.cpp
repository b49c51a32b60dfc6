/*
 * Awake applies the day state and starts the first hold. Update then runs ct down, and once it is
 * below zero calls Transition on each frame until the fade is complete. Transition itself flips
 * the direction and refills ct, which returns Update to counting.
 */
#include "world/time_transition.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "world/lights_control.h"

namespace kickstand {

void TimeTransition::Awake() {
    BuildingsMaterial->SetTexture("_EmissionMap", EmissionTexture);
    Transition(FadeTime);
    // Set here because Transition refills ct only when a fade ends.
    ct = Interval;
}

void TimeTransition::Update() {
    if (ct >= 0.0f) {
        ct -= ks::Time::deltaTime();
    } else {
        Transition(FadeTime);
    }
}

void TimeTransition::Transition(float fadingTime) {
    // The end of a fade is applied by the first step of the opposite one. After a night fade x
    // becomes -1 and c is 0, so the sun rests exactly at minLightIntensity and "_Blend" at 0
    // through the hold, however far t ran past 1.
    if (t >= 1.0f) {
        ct = Interval;
        t = 0.0f;
        x = -x;
    }
    const float c = ks::Mathf::Clamp01(t);
    if (x == 1) {
        setLights(false, false, false, false);
        BuildingsMaterial->SetColor("_EmissionColor", ks::Color::Lerp(EmmisionOff, EmmisionOn, c));
        mainLight->intensity = maxLightIntensity + (minLightIntensity - maxLightIntensity) * c;
        sky->SetFloat("_Blend", 1.0f - c);
    } else if (x == -1) {
        setLights(VolumetricLight, LightSource, lensFlare, halo);
        BuildingsMaterial->SetColor("_EmissionColor", ks::Color::Lerp(EmmisionOn, EmmisionOff, c));
        mainLight->intensity = minLightIntensity + (maxLightIntensity - minLightIntensity) * c;
        sky->SetFloat("_Blend", c);
    }
    if (t < 1.0f) t += ks::Time::deltaTime() / fadingTime;
}

void TimeTransition::setLights(bool a, bool b, bool c, bool d) {
    for (const ks::Handle<ks::GameObject>& object : LightControledObjects)
        for (lightsControl* lamp : object->GetComponents<lightsControl>()) lamp->SetLights(a, b, c, d);
}

void TimeTransition::OnApplicationQuit() {
    // The materials are shared: leave them in their day state.
    setLights(false, false, false, false);
    mainLight->intensity = maxLightIntensity;
    BuildingsMaterial->SetColor("_EmissionColor", EmmisionOff);
    sky->SetFloat("_Blend", 1.0f);
    ks::Log::Info("session ended");
}

}  // namespace kickstand
