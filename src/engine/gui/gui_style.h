#pragma once
// How a GUI label looks: font size in pixels, colour, alignment in its rectangle, wrapping and an
// optional drop shadow that keeps text readable over a busy scene.

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/text_layout.h"

namespace ks {

struct GUIStyle {
    /// Pixel height of the font (0 = 14).
    int fontSize = 0;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    /// Drawn first, offset by shadowOffset pixels; a clear colour draws no shadow.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{2, 2};
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

}  // namespace ks
