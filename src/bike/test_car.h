#pragma once
// A minimal car for trying the wheel physics: it drives off when space is pressed and never stops;
// a wheel follower draws a wheel where its collider puts it.

#include "engine/core/behaviour.h"

namespace ks {
class WheelCollider;
}

namespace kickstand {

class carScript final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "carScript"; }

    ks::Handle<ks::WheelCollider> wheelRR;
    ks::Handle<ks::WheelCollider> wheelRL;
    /// Motor torque on both rear wheels once driving (N m).
    int enginePower = 0;

    void Update() override;
    bool driving() const { return go_; }

private:
    bool go_ = false;
};

/// Gives its object the world pose of a wheel collider's object.
class CarWheel final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CarWheel"; }

    ks::Handle<ks::WheelCollider> targetWheel;

    void Update() override;
};

/// A marker the bike's colliders may carry; it does nothing.
class ColisionMoto final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ColisionMoto"; }
};

}  // namespace kickstand
