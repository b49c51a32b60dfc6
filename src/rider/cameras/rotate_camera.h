#pragma once
// Drag-to-look: while the primary pointer is held, dragging spins the object about its target,
// and the spin runs on and dies away after the pointer is let go. It turns its own object only.

#include "engine/core/behaviour.h"

namespace kickstand {

class RotateCamera : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "RotateCamera"; }

    /// Nothing happens while this is unset.
    ks::Handle<ks::Transform> target;
    /// Scales the sideways drag (m).
    float distance = 2.0f;
    /// Degrees per unit of pointer axis, sideways and up/down.
    float xSpeed = 20.0f;
    float ySpeed = 20.0f;
    /// Pitch limits (degrees).
    float yMinLimit = -90.0f;
    float yMaxLimit = 90.0f;
    /// Kept for the scene's sake; nothing reads them.
    float distanceMin = 10.0f;
    float distanceMax = 10.0f;
    /// Damping of the spin (per second).
    float smoothTime = 2.0f;
    /// Current heading and pitch (degrees).
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    /// Spin (degrees per frame).
    float velocityX = 0.0f;
    float velocityY = 0.0f;

    /// Brings an angle within one turn of zero (one step of 360 either way), then clamps it.
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace kickstand
