#include "scenes/prefabs/bike_model_behaviours.h"

#include "engine/core/game_object.h"

namespace kickstand {

void SteerFollower::LateUpdate() {
    if (!wheel) return;
    transform().SetLocalRotation(ks::Quaternion::Euler(0.0f, wheel->steerAngle, 0.0f));
}

void BrakeLightSwitch::Update() {
    if (!bike || !bike->Hub()) return;
    const controlHub& hub = *bike->Hub();
    const bool braking = hub.Vertical < 0.0f || hub.rearBrakeOn;
    // Only on change: activation runs hooks and must not happen every frame.
    for (const ks::Handle<ks::GameObject>& l : {lamp, lamp2})
        if (l && l->activeSelf() != braking) l->SetActive(braking);
}

}  // namespace kickstand
