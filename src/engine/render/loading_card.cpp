/*
 * Draws a title centred in the window: the text is put in capitals, laid out over the whole
 * drawable area, turned into one textured quad per glyph and handed to the renderer as a single
 * batch.
 */
#include "engine/render/loading_card.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/rect.h"
#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_batch.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/window.h"

namespace ks {

std::string TitleOnCard(std::string_view title) {
    std::string upper(title);
    // Goes byte by byte; the unsigned char parameter matters because toupper is undefined for
    // negative values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

void ShowLoadingCard(Renderer& renderer, std::string_view title) {
    const Window& window = renderer.window();
    const auto w = static_cast<float>(window.drawableWidth());
    const auto h = static_cast<float>(window.drawableHeight());
    // A small atlas of its own: the card needs a handful of glyphs, once.
    GlyphAtlas atlas(Font::Default(), 512);
    TextSettings text;
    // A tenth of the height within limits: 720 pixels give 72, 1080 would give 108 and is held at
    // 96.
    text.pixelSize = std::clamp(static_cast<int>(h / 10.0f), 12, 96);
    text.anchor = TextAnchor::MiddleCenter;
    const TextLayout layout = LayoutText(atlas, TitleOnCard(title), Rect(0.0f, 0.0f, w, h), text);
    OverlayBatch batch;
    const Color letters(0.42f, 0.45f, 0.5f);
    for (const PlacedGlyph& g : layout.glyphs) {
        const Rect& r = g.screen;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        batch.AddQuad(atlas.texture(), corners, g.uvMin, g.uvMax, letters);
    }
    // The atlas is a local whose texture the quads use, so the card is shown before it goes out of
    // scope.
    renderer.ShowCard(batch);
}

}  // namespace ks
