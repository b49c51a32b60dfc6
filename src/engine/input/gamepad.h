#pragma once
// Gamepad buttons and stick axes, named as SDL's game-controller layer names them ("a", "start",
// "leftshoulder", "dpup"). The button order is SDL_GameControllerButton's, so the window layer can
// convert with a cast.

#include <cstdint>
#include <optional>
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

/// The stick axes the game reads: the left stick, x to the right and y up (the window layer flips
/// SDL's downward y).
enum class GamepadAxis : std::uint8_t { Horizontal, Vertical };
inline constexpr int kGamepadAxisCount = 2;

/// The button with this SDL name, case-insensitive; nullopt for an unknown name.
std::optional<GamepadButton> FindGamepadButton(std::string_view name);
std::string_view NameOf(GamepadButton button);

/// "Horizontal" or "Vertical" (exact case, like the axis names components ask for).
std::optional<GamepadAxis> FindGamepadAxis(std::string_view name);
std::string_view NameOf(GamepadAxis axis);

}  // namespace ks
