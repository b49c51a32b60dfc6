/*
 * Turns a string into glyph quads on the draw list and keeps the layout between frames. Draw
 * fetches the font's atlas, flips the rectangle to top-left pixels, and lays out again only when a
 * value stored in the cache differs.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"

namespace ks {

int Text::PixelSize(float scaleFactor) const {
    const float size = static_cast<float>(fontSize) * scaleFactor;
    // Size 14 at scale 1.5 gives 21. The finite test comes first because lround has no usable
    // result for NaN or infinity.
    return std::isfinite(size) && size >= 1.0f ? static_cast<int>(std::lround(size)) : 1;
}

void Text::Draw(UiDrawList& out, const Rect& pixels, float scaleFactor, Color tint) const {
    if (text.empty()) return;
    GlyphAtlas* atlas = out.atlas(font);
    if (!atlas) return;
    // Text layout works in GUI pixels from the top-left.
    const Rect gui(pixels.x, out.screenHeight() - pixels.yMax(), pixels.width, pixels.height);
    const int pixelSize = PixelSize(scaleFactor);
    Cache& c = cache_;
    if (c.atlas != atlas || c.generation != atlas->generation() || c.pixelSize != pixelSize ||
        !(c.rect == gui) || c.alignment != alignment || c.wrap != horizontalOverflow || c.text != text) {
        TextSettings settings;
        settings.pixelSize = pixelSize;
        settings.anchor = alignment;
        settings.wordWrap = horizontalOverflow == HorizontalWrapMode::Wrap;
        c.layout = LayoutText(*atlas, text, gui, settings);
        // Laying out may have refilled a full atlas.
        c.atlas = atlas;
        // Read after the layout: an earlier value would look stale on the next Draw whenever the
        // layout refilled the atlas.
        c.generation = atlas->generation();
        c.pixelSize = pixelSize;
        c.rect = gui;
        c.alignment = alignment;
        c.wrap = horizontalOverflow;
        c.text = text;
    }
    const bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    for (const PlacedGlyph& g : c.layout.glyphs) {
        // Decided by the glyph's centre, so one that crosses the bottom edge with its centre
        // inside is drawn whole.
        if (truncate && g.screen.center().y > gui.yMax()) continue;
        out.AddGuiRect(atlas->texture(), g.screen, g.uvMin, g.uvMax, tint);
    }
}

}  // namespace ks
