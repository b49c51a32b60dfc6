#pragma once
// Screens with notches and rounded corners keep a margin free; widgets under a SafeAreaFitter stay
// inside what is left. The platform layer reports the margins; desktops have none.

#include "engine/core/component.h"
#include "engine/core/rect.h"

namespace ks {

/// Margins in pixels from each screen edge.
struct SafeAreaInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

namespace SafeArea {
void SetInsets(const SafeAreaInsets& insets);
const SafeAreaInsets& insets();
/// The usable part of a screen of this size (pixels from the bottom-left); negative margins read as 0
/// and margins that would leave nothing are ignored.
Rect Of(float screenWidth, float screenHeight);
/// The screen's usable part in the units of a canvas that covers `canvasPixels` at `scale` pixels
/// per unit (origin the canvas's bottom-left): the rectangle of a widget under a fitter. Empty when
/// the canvas has no scale.
Rect InCanvasUnits(const Rect& canvasPixels, float scale);
}  // namespace SafeArea

/// Makes its object fill the screen's safe area (its anchors follow the area each frame).
class SafeAreaFitter final : public Component {
public:
    std::string_view typeName() const override { return "SafeAreaFitter"; }
    void OnEnable() override;
};

}  // namespace ks
