#pragma once
// Placing text in a rectangle: lines, word wrap, alignment. Coordinates are GUI pixels from the
// top-left, y down.

#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/glyph_atlas.h"

namespace ks {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct PlacedGlyph {
    Rect screen;    // top-left origin, y down (pixels)
    Vector2 uvMin;  // atlas texture coordinates, bottom-left
    Vector2 uvMax;  // top-right
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Size of the laid-out text (pixels).
    Vector2 size;
    int lineCount = 0;
};

struct TextSettings {
    int pixelSize = 16;
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// Breaks lines at spaces (and between CJK characters) to stay inside the rectangle's width.
    bool wordWrap = false;
};

TextLayout LayoutText(GlyphAtlas& atlas, std::string_view text, const Rect& rect,
                      const TextSettings& settings);
/// The same into `out`, reusing its storage (text drawn every frame).
void LayoutText(GlyphAtlas& atlas, std::string_view text, const Rect& rect, const TextSettings& settings,
                TextLayout& out);
/// Width and height the text would take, unwrapped (or wrapped to maxWidth when > 0).
Vector2 MeasureText(GlyphAtlas& atlas, std::string_view text, int pixelSize, float maxWidth = 0.0f);

}  // namespace ks
