#pragma once
// Glyphs of one font packed into a texture on first use (one channel: coverage, read as white with
// that alpha).
// When the texture is full it is cleared and refilled with what is asked for next.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/vector2.h"
#include "engine/render/font.h"
#include "engine/render/texture2d.h"

namespace ks {

/// Where a glyph lies in the atlas and how to place it (pixels).
struct AtlasGlyph {
    Vector2 uvMin;  // bottom-left in the texture
    Vector2 uvMax;  // top-right
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.0f;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(const Font& font, int textureSize = 1024);

    /// The glyph at this pixel size, rasterised and packed on first use.
    const AtlasGlyph& Get(char32_t codepoint, int pixelSize);
    const Font& font() const { return font_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Grows each time the atlas is cleared because it was full.
    int generation() const { return generation_; }

private:
    void Clear();
    static uint64_t Key(char32_t cp, int size) {
        return (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(size);
    }

    const Font& font_;
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int generation_ = 0;
};

}  // namespace ks
