#pragma once
// A free-flying camera: the mouse looks round (pitch held within ±90°), the riding keys move it along
// its view and sideways. The move is per frame at 60 frames a second, scaled by the real frame time,
// so it flies at one speed whatever the frame rate, and while the game is paused.

#include "engine/core/behaviour.h"

namespace kickstand {

class FlyCamera final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "FlyCamera"; }

    /// Degrees per unit of mouse axis, per frame.
    float lookSpeed = 15.0f;
    /// Metres per unit of the move axes, per 1/60 s.
    float moveSpeed = 15.0f;
    /// Heading and pitch (degrees).
    float rotationX = 0.0f;
    float rotationY = 0.0f;

    void Update() override;
};

}  // namespace kickstand
