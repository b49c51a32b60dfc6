#pragma once
// Cameras that carry a rigid body must not be spun by physics: they freeze its rotation.

#include "engine/core/game_object.h"

namespace kickstand {

/// Freezes the rotation of the object's rigid body, if it has one.
void FreezeRotationOfBody(ks::GameObject& object);

}  // namespace kickstand
