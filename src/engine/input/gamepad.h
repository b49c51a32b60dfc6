#pragma once
// Gamepad buttons and axes, named as SDL's game-controller layer names them ("a", "start",
// "leftshoulder", "dpup"; "leftx", "righttrigger"). The button and axis orders are SDL's
// (SDL_GameControllerButton, SDL_GameControllerAxis), so the window layer can convert with a cast.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ks {

enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int kGamepadButtonCount = 15;

/// Sticks read -1..1 with x to the right and y up (the window layer flips SDL's downward y);
/// triggers read 0 (released) to 1 (pulled fully).
enum class GamepadAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    /// The left stick's older names, still found in settings files written before the right stick
    /// and the triggers were read.
    Horizontal = LeftX,
    Vertical = LeftY,
};
inline constexpr int kGamepadAxisCount = 6;

constexpr bool IsTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

/// One gamepad axis as an input of something else, read as it is or negated: "righttrigger" pushes
/// an axis up, "-lefttrigger" pushes it down.
struct GamepadAxisInput {
    GamepadAxis axis = GamepadAxis::LeftX;
    bool inverted = false;

    constexpr bool operator==(const GamepadAxisInput&) const = default;
};

/// The button with this SDL name, case-insensitive; nullopt for an unknown name.
std::optional<GamepadButton> FindGamepadButton(std::string_view name);
std::string_view NameOf(GamepadButton button);

/// The axis with this SDL name ("leftx" ... "righttrigger"), case-insensitive; "Horizontal" and
/// "Vertical" are the left stick. nullopt for an unknown name.
std::optional<GamepadAxis> FindGamepadAxis(std::string_view name);
std::string_view NameOf(GamepadAxis axis);

/// "righty" or "-righty"; nullopt for an unknown axis name.
std::optional<GamepadAxisInput> FindGamepadAxisInput(std::string_view text);
std::string NameOf(GamepadAxisInput input);

}  // namespace ks
