#pragma once
// The few moving touches of the bike's model that the bike component does not drive itself.

#include "bike/bike_component.h"
#include "engine/core/behaviour.h"
#include "engine/physics/wheel_collider.h"

namespace kickstand {

/// Turns its object about its local vertical by the collider's steer angle, so the fork sliders and
/// the front mudguard, which ride the suspension beside the steering, also steer with the wheel.
class SteerFollower final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "SteerFollower"; }
    ks::Handle<ks::WheelCollider> wheel;
    void LateUpdate() override;
};

/// Lights the brake lamps while the rider brakes (front or rear), reading the bike's own hub.
class BrakeLightSwitch final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BrakeLightSwitch"; }
    ks::Handle<BikeComponent> bike;
    ks::Handle<ks::GameObject> lamp;
    ks::Handle<ks::GameObject> lamp2;
    void Update() override;
};

}  // namespace kickstand
