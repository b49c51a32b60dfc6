/*
 * Keeps one global set of margins and derives the usable screen rectangle from it, first in
 * pixels, then in canvas units.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace ks {

namespace {
SafeAreaInsets g_insets;
}

namespace SafeArea {

void SetInsets(const SafeAreaInsets& insets) {
    g_insets = insets;
}

const SafeAreaInsets& insets() {
    return g_insets;
}

Rect Of(float w, float h) {
    const float l = std::max(g_insets.left, 0.0f), r = std::max(g_insets.right, 0.0f);
    const float t = std::max(g_insets.top, 0.0f), b = std::max(g_insets.bottom, 0.0f);
    Rect area(l, b, w - l - r, h - t - b);
    // Each axis falls back alone: width 100 with margins 60 and 50 leaves -10, so x spans 0 to 100
    // again.
    if (area.width <= 0.0f) area = Rect(0.0f, area.y, w, area.height);
    if (area.height <= 0.0f) area = Rect(area.x, 0.0f, area.width, h);
    return area;
}

Rect InCanvasUnits(const Rect& canvasPixels, float scale) {
    if (!(scale > 0.0f)) return {};
    const Rect area = Of(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {(area.x - canvasPixels.x) / scale, (area.y - canvasPixels.y) / scale, area.width / scale,
            area.height / scale};
}

}  // namespace SafeArea

void SafeAreaFitter::OnEnable() {
    // The UI tree looks components up only when it rebuilds, so a newly enabled fitter has to ask
    // for a rebuild.
    world().System<UiSystem>().MarkTreeChanged();
}

}  // namespace ks
