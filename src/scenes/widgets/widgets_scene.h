#pragma once
// "Widgets": the interface kit on one screen — buttons (one locked, one that plays a sound), a
// thumb joystick, a sweeping fill bar and a radial gauge, and labels in Spanish and Chinese.

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace ks {

void BuildWidgetsScene(World& world);

}  // namespace ks
