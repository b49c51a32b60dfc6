#pragma once
// The table that names the game's virtual buttons and axes and says which keys, mouse buttons and
// gamepad controls drive them, and which gamepad controls stand in for keys. Plain data with the
// defaults; a settings file can replace entries (ReadInputBindings).

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace ks {

class JsonReader;

/// A named button ("Fire1", "Jump"): held while any of its controls is held.
struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    /// Mouse buttons: 0 left, 1 right, 2 middle.
    std::vector<int> mouseButtons;
    std::vector<GamepadButton> gamepadButtons;
};

/// A named axis driven by keys with smoothing ("Horizontal": Left/A negative, Right/D positive) and
/// by gamepad axes.
struct AxisBinding {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    /// Gamepad axes after their dead zones, summed and clamped to -1..1 (both triggers pulled
    /// cancel, like both arrow keys held). Overrides the keys when its magnitude is larger.
    std::vector<GamepadAxisInput> gamepadAxes;
    /// Speed towards the keys' target (units/s).
    float sensitivity = 3.0f;
    /// Speed back to 0 with no key held (units/s).
    float gravity = 3.0f;
    /// Jump to 0 first when the keys point the other way.
    bool snap = true;
};

/// Gamepad controls that hold a keyboard key, so code that reads keys ("2", "X") can be played
/// with a gamepad. The key is held while the keyboard or any of these holds it; it goes down once
/// when the first of them presses it and up when the last lets go.
struct KeyStandIn {
    Key key;
    std::vector<GamepadButton> buttons;
    /// Axes that hold the key while pushed past `threshold` in their direction ("-righty": down).
    std::vector<GamepadAxisInput> axes;
    /// Travel past the dead zone (0..1] that presses the key. It lets go kStandInHysteresis lower,
    /// so a stick resting near the point does not press the key again and again.
    float threshold = 0.5f;
};
inline constexpr float kStandInHysteresis = 0.1f;

struct InputBindings {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;
    std::vector<KeyStandIn> keyStandIns;

    /// Buttons "Fire1" (Left Ctrl, mouse 0, gamepad a), "Jump" (Space, gamepad y), "Cancel"
    /// (Escape, gamepad b), "Submit" (Return, gamepad a). Axes "Horizontal" (Left/Right arrows, A/D,
    /// left stick x) and "Vertical" (Down/Up arrows, S/W, right trigger up, left trigger down). The
    /// riding keys on the pad: a "2", b and right shoulder "X", y "Z", back "R", start "R" and "Right
    /// Shift", right stick up/down "F"/"V", right/left "E"/"Q".
    static InputBindings Defaults();

    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;
    const KeyStandIn* FindStandIn(Key key) const;
};

/// Reads {"buttons": [{"name", "keys", "mouse", "gamepad"}], "axes": [{"name", "negative", "positive",
/// "gamepad", "sensitivity", "gravity", "snap"}], "gamepadKeys": [{"key", "buttons", "axes",
/// "threshold"}]} over `base`: an entry replaces the one of the same name (or key) or is added. An
/// axis' "gamepad" is a list of axis names, "-" before a name to invert it (a single name is read
/// too). Unknown key, button and axis names are reported through the reader and skipped.
InputBindings ReadInputBindings(const JsonReader& reader, InputBindings base = InputBindings::Defaults());

}  // namespace ks
