/*
 * Turns a screen point into a widget's local space in three steps: pick the pixel rectangle of the
 * canvas, divide by its scale, subtract the widget's pivot. The containment test builds on that
 * conversion, so a failed conversion counts as outside.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ks {

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    const Canvas* canvas = rect.canvas();
    if (!canvas) return false;
    Rect pixels = canvas->pixelRect();
    // A camera canvas spans the press camera's viewport.
    if (canvas->renderMode == CanvasRenderMode::ScreenSpaceCamera && camera && camera->isActiveAndEnabled())
        pixels = camera->pixelRect();
    const float scale = canvas->scaleFactor();
    // Written as !(scale > 0) so that a NaN scale is refused too, before the divisions.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f || !(scale > 0.0f) || !std::isfinite(scale))
        return false;
    const Rect r = rect.canvasRect();
    const Vector2 pivotAt{r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y};
    const Vector2 inCanvas{(screenPoint.x - pixels.x) / scale, (screenPoint.y - pixels.y) / scale};
    // With pixels.x 100, scale 2 and screen x 300, inCanvas.x is 100; a pivot at 80 leaves local.x
    // 20.
    local = inCanvas - pivotAt;
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace ks
