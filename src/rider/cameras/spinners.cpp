/*
 * Turns objects about a local axis; at 60 frames per second Rotation makes 60 degrees a second,
 * RotationVector 30 at any rate.
 */
#include "rider/cameras/spinners.h"

#include "engine/core/time.h"

namespace kickstand {

void Rotation::Update() {
    transform().Rotate({0.0f, -1.0f, 0.0f}, ks::Space::Self);
}

void RotationVector::Update() {
    transform().Rotate({-30.0f * ks::Time::deltaTime(), 0.0f, 0.0f}, ks::Space::Self);
}

}  // namespace kickstand
