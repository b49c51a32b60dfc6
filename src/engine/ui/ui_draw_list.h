#pragma once
// Where widgets put their quads and triangles: screen pixels from the bottom-left in, the GUI
// overlay's top-left pixels out.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/overlay_batch.h"

namespace ks {

class Font;
class GlyphAtlas;

/// Gives the glyph atlas of a font (null: the game's default font).
class GlyphAtlasSource {
public:
    virtual ~GlyphAtlasSource() = default;
    virtual GlyphAtlas& AtlasFor(const Font* font) = 0;
};

class UiDrawList {
public:
    UiDrawList(OverlayBatch& batch, float screenHeight, GlyphAtlasSource* atlases = nullptr)
        : batch_(batch), screenHeight_(screenHeight), atlases_(atlases) {}

    /// A rectangle in screen pixels; the texture's uvMin corner is at the rectangle's bottom-left.
    void AddRect(const std::shared_ptr<Texture2D>& texture, const Rect& pixels, Vector2 uvMin, Vector2 uvMax,
                 Color color);
    /// A triangle in screen pixels with a texture coordinate per corner.
    void AddTriangle(const std::shared_ptr<Texture2D>& texture, const Vector2 (&pixels)[3],
                     const Vector2 (&uvs)[3], Color color);
    /// A rectangle already in GUI pixels (top-left origin), as text layout gives them.
    void AddGuiRect(const std::shared_ptr<Texture2D>& texture, const Rect& guiPixels, Vector2 uvMin,
                    Vector2 uvMax, Color color);

    /// Null when text cannot be drawn (no atlas source).
    GlyphAtlas* atlas(const Font* font) const { return atlases_ ? &atlases_->AtlasFor(font) : nullptr; }
    float screenHeight() const { return screenHeight_; }

private:
    OverlayBatch& batch_;
    float screenHeight_;
    GlyphAtlasSource* atlases_;
};

}  // namespace ks
