#pragma once
// The bike's own engine: a parallel twin with a 270° crank (an uneven, loping beat), heard at
// tick-over. The idle loop, the high-revving loop and the start-up are all this engine.

#include "bike/sound/engine_firing.h"

namespace ks::bike {

/// The engine at tick-over, about 1,400 rev/min: 26 firings a second, at pitch 1.
SteadyEngine TwinAtIdle();

/// How much faster the high-revving loop runs than the idle loop (see bike_sounds.h).
inline constexpr float kHighRevsOverIdle = 3.0f;

}  // namespace ks::bike
