#pragma once
// One finger on the screen as components see it during a frame.

#include "engine/core/vector2.h"

namespace ks {

enum class TouchPhase {
    Began,       ///< Went down this frame.
    Moved,       ///< Moved this frame.
    Stationary,  ///< Held without moving this frame.
    Ended,       ///< Lifted this frame; gone next frame.
};

struct Touch {
    int fingerId = 0;
    /// Pixels from the bottom-left corner.
    Vector2 position;
    /// Movement this frame (pixels); zero in the frame it began.
    Vector2 deltaPosition;
    /// Seconds (unscaled) between the previous change of this touch and the latest, for swipe speeds.
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace ks
