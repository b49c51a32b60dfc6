#pragma once
// What the window layer (or a script) tells the input state: one small value per device event.
// Positions are pixels from the bottom-left corner of the window, the game's pointer convention
// (the window layer flips SDL's top-left y).

#include <variant>

#include "engine/core/vector2.h"
#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace ks {

struct KeyDown {
    Key key;
};
struct KeyUp {
    Key key;
};

/// The pointer moved to `position` (pixels, origin bottom-left).
struct MouseMoved {
    Vector2 position;
    /// While the mouse is grabbed (relative mode): the motion itself, in pixels, y up.
    Vector2 motion{};
    bool relative = false;
};
/// Buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
struct MouseButtonDown {
    int button = 0;
};
struct MouseButtonUp {
    int button = 0;
};
/// Wheel movement in notches; y is positive when scrolling away from the user.
struct MouseWheel {
    Vector2 delta;
};

/// Fingers: `fingerId` identifies one finger from down to up; positions in pixels, origin bottom-left.
struct TouchDown {
    int fingerId = 0;
    Vector2 position;
};
struct TouchMoved {
    int fingerId = 0;
    Vector2 position;
};
struct TouchUp {
    int fingerId = 0;
    Vector2 position;
};

/// A stick axis -1..1 (x right, y up) or a trigger 0..1, before the dead zone.
struct GamepadAxisMoved {
    GamepadAxis axis = GamepadAxis::Horizontal;
    float value = 0.0f;
};
struct GamepadButtonDown {
    GamepadButton button = GamepadButton::A;
};
struct GamepadButtonUp {
    GamepadButton button = GamepadButton::A;
};

/// The window lost the keyboard: everything held is released.
struct FocusLost {};
struct FocusGained {};

using InputEvent = std::variant<KeyDown, KeyUp, MouseMoved, MouseButtonDown, MouseButtonUp, MouseWheel,
                                TouchDown, TouchMoved, TouchUp, GamepadAxisMoved, GamepadButtonDown,
                                GamepadButtonUp, FocusLost, FocusGained>;

}  // namespace ks
