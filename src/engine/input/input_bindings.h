#pragma once
// The table that names the game's virtual buttons and axes and says which keys, mouse buttons and
// gamepad controls drive them. Plain data with the host engine's defaults; a settings file can
// replace entries (ReadInputBindings).

#include <optional>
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

/// A named axis driven by keys with smoothing ("Horizontal": Left/A negative, Right/D positive).
struct AxisBinding {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    /// A stick axis that overrides the keys when its magnitude is larger.
    std::optional<GamepadAxis> gamepadAxis;
    /// Speed towards the keys' target (units/s).
    float sensitivity = 3.0f;
    /// Speed back to 0 with no key held (units/s).
    float gravity = 3.0f;
    /// Jump to 0 first when the keys point the other way.
    bool snap = true;
};

struct InputBindings {
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    /// "Fire1" (Left Ctrl, mouse 0, gamepad a), "Jump" (Space, gamepad y), "Cancel" (Escape,
    /// gamepad b), "Submit" (Return, gamepad a); "Horizontal" (Left/Right arrows, A/D) and
    /// "Vertical" (Down/Up arrows, S/W), each with its stick axis.
    static InputBindings Defaults();

    const ButtonBinding* FindButton(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;
};

/// Reads {"buttons": [{"name", "keys", "mouse", "gamepad"}], "axes": [{"name", "negative", "positive",
/// "gamepad", "sensitivity", "gravity", "snap"}]} over `base`: an entry replaces the one of the same name
/// or is added. Unknown key or button names are reported through the reader and skipped.
InputBindings ReadInputBindings(const JsonReader& reader, InputBindings base = InputBindings::Defaults());

}  // namespace ks
