/*
 * Converts gamepad buttons and axes to and from their text names through two tables indexed by
 * enum value. Lookups scan a table and cast the index back to the enum, so table order and enum
 * order have to stay in step.
 */
#include "engine/input/gamepad.h"

#include <iterator>

namespace ks {
namespace {

constexpr std::string_view kButtonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};
// This catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kButtonNames) == kGamepadButtonCount);

constexpr std::string_view kAxisNames[] = {"leftx",  "lefty",       "rightx",
                                           "righty", "lefttrigger", "righttrigger"};
static_assert(std::size(kAxisNames) == kGamepadAxisCount);

// `b` is lower case.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<GamepadButton> FindGamepadButton(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (EqualNoCase(name, kButtonNames[i])) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::string_view NameOf(GamepadButton button) {
    return kButtonNames[static_cast<int>(button)];
}

std::optional<GamepadAxis> FindGamepadAxis(std::string_view name) {
    for (int i = 0; i < kGamepadAxisCount; ++i)
        if (EqualNoCase(name, kAxisNames[i])) return static_cast<GamepadAxis>(i);
    // These aliases work for reading only: "Horizontal" gives LeftX, which NameOf writes back as
    // "leftx".
    if (EqualNoCase(name, "horizontal")) return GamepadAxis::LeftX;
    if (EqualNoCase(name, "vertical")) return GamepadAxis::LeftY;
    return std::nullopt;
}

std::string_view NameOf(GamepadAxis axis) {
    return kAxisNames[static_cast<int>(axis)];
}

// Just one leading '-' is taken off: "-Vertical" gives LeftY inverted, while "--lefty" leaves
// "-lefty", which matches no axis and gives nullopt.
std::optional<GamepadAxisInput> FindGamepadAxisInput(std::string_view text) {
    const bool inverted = text.starts_with('-');
    if (inverted) text.remove_prefix(1);
    if (const std::optional<GamepadAxis> axis = FindGamepadAxis(text))
        return GamepadAxisInput{*axis, inverted};
    return std::nullopt;
}

std::string NameOf(GamepadAxisInput input) {
    return (input.inverted ? "-" : "") + std::string(NameOf(input.axis));
}

}  // namespace ks
