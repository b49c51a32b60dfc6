#pragma once
// Input as the window delivers it, before the input module turns it into game input. The event
// pump hands every key, pointer and wheel event to a sink (the input module's adapter).

#include <string>

#include "engine/core/vector2.h"

namespace ks {

struct PlatformInputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Wheel };
    Kind kind = Kind::KeyDown;
    /// Key name in lower case as the game names keys ("up", "space", "left shift", "a", "f11").
    std::string key;
    bool repeat = false;
    /// -1 for the mouse, a finger's index for touches; 0 = left, 1 = right, 2 = middle mouse button.
    int pointerId = -1;
    int button = 0;
    /// Pixels from the bottom-left of the drawable.
    Vector2 position;
    /// Wheel steps (positive = away from the user / right).
    Vector2 wheel;
};

class PlatformInputSink {
public:
    virtual ~PlatformInputSink() = default;
    virtual void OnPlatformInput(const PlatformInputEvent& event) = 0;
};

}  // namespace ks
