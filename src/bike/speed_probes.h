#pragma once
// Speed probes: a label of a body's speed and a plain reading for brake tests.

#include <string>

#include "engine/core/behaviour.h"

namespace ks {
class Rigidbody;
}

namespace kickstand {

/// Speed in km/h (unrounded) of a rigid body (m/s × 36 / 10).
float ProbeSpeedKmh(const ks::Rigidbody& body);

/// Shows its own body's speed as "<whole km/h> km/h".
class BikeSpeed final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BikeSpeed"; }

    /// km/h, not rounded.
    float Speed = 0.0f;
    /// The label's text, refreshed every frame.
    std::string TextoSpeed;

    void Awake() override;
    void Update() override;

private:
    ks::Handle<ks::Rigidbody> rb_;
};

/// Reads a scene-given body's speed every frame; nothing shows it.
class BrakeTest final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BrakeTest"; }

    /// km/h, not rounded.
    float Speed = 0.0f;
    ks::Handle<ks::Rigidbody> rb;

    void Update() override;
};

}  // namespace kickstand
