#pragma once
// "TouchControls": the on-screen riding controls shown over the Showroom's road, with a hub to
// write, for looking at them and trying them with the mouse.

#include "engine/core/world.h"

namespace kickstand {

void BuildTouchControlsScene(ks::World& world);

}  // namespace kickstand
