#pragma once
// A text label: UTF-8 text (Spanish accents and Chinese included) in a font size of canvas units,
// aligned in its rectangle, wrapped or not, and cut at the bottom or let run past it.

#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace ks {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
public:
    std::string_view typeName() const override { return "Text"; }

    std::string text;
    /// Null is the game's font (a Latin face with a CJK fallback).
    const Font* font = nullptr;
    /// Canvas units; the pixel size follows the canvas's scale.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Truncate drops the lines that fall below the rectangle.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    /// The pixel size at this scale (at least 1).
    int PixelSize(float scaleFactor) const;
    void Draw(UiDrawList& out, const Rect& pixels, float scaleFactor, Color tint) const override;

private:
    // The last layout, reused while nothing that shapes it changes.
    struct Cache {
        std::string text;
        const GlyphAtlas* atlas = nullptr;
        int generation = -1;
        int pixelSize = 0;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace ks
