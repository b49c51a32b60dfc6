#pragma once
// A widget that shows a texture, or a flat colour when it has none; a filled image shows only a
// share of itself (progress bars, timers, cool-downs).

#include <memory>

#include "engine/render/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace ks {

enum class ImageType { Simple, Filled };

class Image final : public Graphic {
public:
    std::string_view typeName() const override { return "Image"; }

    /// Null draws the flat colour.
    std::shared_ptr<Texture2D> sprite;
    ImageType type = ImageType::Simple;
    /// Keeps the texture's width-to-height ratio, centred in the rectangle.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// Share shown by a filled image (0..1).
    float fillAmount = 1.0f;
    /// Radial fills: the sweep turns clockwise on screen.
    bool fillClockwise = true;

    /// The rectangle the picture takes inside `pixels` (smaller when the aspect is preserved).
    Rect DrawnRect(const Rect& pixels) const;
    void Draw(UiDrawList& out, const Rect& pixels, float scaleFactor, Color tint) const override;
};

}  // namespace ks
