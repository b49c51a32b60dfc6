#pragma once
// A widget that draws something in its rectangle (an image, a text). Graphics are what pointers
// hit: one with raycastTarget off lets the pointer through to what lies below.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace ks {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether pointers stop here (and reach this object's handlers).
    bool raycastTarget = true;

    /// A second colour multiplied in, owned by the widget's button (its state's tint).
    Color canvasTint() const { return canvasTint_; }
    void SetCanvasTint(Color tint) { canvasTint_ = tint; }

    /// Draws into `pixels` (screen pixels from the bottom-left); `tint` is the final colour
    /// multiplier: colour, button tint and the canvas groups' alpha.
    virtual void Draw(UiDrawList& out, const Rect& pixels, float scaleFactor, Color tint) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color canvasTint_ = Color::white();
};

}  // namespace ks
