#pragma once
// Object layers by number and name. Ray casts skip "Ignore Raycast".

#include <string_view>

namespace ks::Layers {

inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Count = 32;

/// Layer number for a built-in layer name, or -1.
inline int NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "TransparentFX") return TransparentFX;
    if (name == "Ignore Raycast") return IgnoreRaycast;
    if (name == "Water") return Water;
    if (name == "UI") return UI;
    return -1;
}

}  // namespace ks::Layers
