/*
 * Packs glyphs into one square texture in rows called shelves, filled left to right and stacked
 * from the bottom up. Get answers from the map or rasterises, places, copies and records the
 * glyph. When no shelf has room left, everything is dropped and packing starts again, which raises
 * the generation: texture coordinates taken earlier are then stale.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace ks {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs so bilinear filtering does not bleed
}

// Only a reference to the font is kept, so the font must outlive the atlas.
GlyphAtlas::GlyphAtlas(const Font& font, int textureSize)
    : font_(font),
      texture_(
          std::make_shared<Texture2D>(textureSize, textureSize, Color(1, 1, 1, 0), TextureFormat::Alpha8)) {
    texture_->name = "GlyphAtlas";
    texture_->srgb = false;
    texture_->filterMode = FilterMode::Bilinear;
    texture_->wrapMode = TextureWrapMode::Clamp;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    texture_->Reinitialize(texture_->width(), texture_->height(), Color(1, 1, 1, 0));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t cp, int pixelSize) {
    // The limit also keeps the size within the low 16 bits of Key, below the code point.
    pixelSize = std::clamp(pixelSize, 1, 256);
    if (auto it = glyphs_.find(Key(cp, pixelSize)); it != glyphs_.end()) return it->second;

    GlyphBitmap bm = font_.Rasterize(cp, pixelSize);
    const int size = texture_->width();
    if (bm.width + kPadding > size || bm.height + kPadding > size) {
        Log::Warning("text: a glyph at " + std::to_string(pixelSize) +
                     " px does not fit the atlas; drawn empty");
        bm.width = bm.height = 0;
        bm.coverage.clear();
    }
    // With a 1024 texture and shelfX_ at 1000, a glyph 30 wide needs 1031 and starts a new shelf.
    if (shelfX_ + bm.width + kPadding > size) {  // next shelf
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // After Clear the glyph goes to the corner, where it fits because oversized ones were emptied
    // above. Clear also ends the life of references returned earlier.
    if (shelfY_ + bm.height + kPadding > size) {
        Clear();
    }
    AtlasGlyph g;
    g.width = bm.width;
    g.height = bm.height;
    g.bearingX = bm.bearingX;
    g.bearingY = bm.bearingY;
    g.advance = bm.advance;
    // Bitmap rows run top first; texture rows bottom first, so the glyph is stored flipped.
    std::vector<uint8_t>& px = texture_->mutableRawData();
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const int tx = shelfX_ + x, ty = shelfY_ + (bm.height - 1 - y);
            px[static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) + static_cast<std::size_t>(tx)] =
                bm.coverage[static_cast<std::size_t>(y * bm.width + x)];
        }
    const float inv = 1.0f / static_cast<float>(size);
    g.uvMin = {static_cast<float>(shelfX_) * inv, static_cast<float>(shelfY_) * inv};
    g.uvMax = {static_cast<float>(shelfX_ + bm.width) * inv, static_cast<float>(shelfY_ + bm.height) * inv};
    shelfX_ += bm.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bm.height + kPadding);
    // A glyph without pixels, such as a space, changes no texels but is still recorded for its
    // advance.
    if (bm.width > 0) texture_->Apply();
    return glyphs_.emplace(Key(cp, pixelSize), g).first->second;
}

}  // namespace ks
