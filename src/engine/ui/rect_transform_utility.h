#pragma once
// Conversions between screen pixels and widget rectangles.

#include "engine/core/vector2.h"

namespace ks {

class Camera;
class RectTransform;

namespace RectTransformUtility {

/// The screen point (pixels from the bottom-left) in `rect`'s local space, whose origin is its
/// pivot (canvas units). `camera` is the press camera: ignored for overlay canvases; for a camera
/// canvas, null means that canvas's own camera. False, leaving `local` alone, when the widget lies
/// under no canvas, its canvas has no area, or the point is not a finite number.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);

/// Whether the screen point lies inside the widget's rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera = nullptr);

}  // namespace RectTransformUtility

}  // namespace ks
