#pragma once
// Decorative spinners for menu and scenery objects.

#include "engine/core/behaviour.h"

namespace kickstand {

/// Turns its object by −1 degree about its own y axis every frame: a step per frame, so its pace
/// follows the frame rate.
class Rotation : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Rotation"; }
    void Update() override;
};

/// Turns its object about its own x axis at −30 degrees per second of game time.
class RotationVector : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "RotationVector"; }
    void Update() override;
};

}  // namespace kickstand
