/*
 * Drives two wheels once a key has been pressed, and copies a wheel collider's pose onto another
 * object each frame.
 */
#include "bike/test_car.h"

#include "engine/input/input.h"
#include "engine/physics/wheel_collider.h"

namespace kickstand {

void carScript::Update() {
    // go_ is never cleared; torque is rewritten every frame, following changes to enginePower.
    if (ks::Input::GetKeyDown("Space")) go_ = true;
    if (!go_) return;
    for (const ks::Handle<ks::WheelCollider>* wheel : {&wheelRR, &wheelRL})
        if (*wheel) (*wheel)->motorTorque = static_cast<float>(enginePower);
}

void CarWheel::Update() {
    if (!targetWheel) return;
    ks::Vector3 position;
    ks::Quaternion rotation;
    targetWheel->GetWorldPose(position, rotation);
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace kickstand
