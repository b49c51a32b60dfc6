/*
 * Measures the canvas in pixels and in its own units: the event camera or the screen gives the
 * pixel area, comparing that with the reference resolution gives the scale, and dividing by the
 * scale gives the canvas rectangle. The canvas is registered with UiSystem while enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace ks {

Camera* Canvas::eventCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

Rect Canvas::pixelRect() const {
    if (const Camera* camera = eventCamera()) return camera->pixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    const Rect pixels = pixelRect();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blended in log space so that halfway between width and height is fair to both.
    const float byWidth = pixels.width / referenceResolution.x;
    const float byHeight = pixels.height / referenceResolution.y;
    // The logarithm below needs positive ratios. Zero tells canvasRect to return an empty
    // rectangle instead of dividing.
    if (byWidth <= 0.0f || byHeight <= 0.0f) return 0.0f;
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // For 3840 x 540 pixels against 1920 x 1080, the ratios are 2 and 0.5; at t = 0.5 their
    // logarithms 1 and -1 average to 0, giving scale 1, where a linear blend would give 1.25.
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), t));
}

Rect Canvas::canvasRect() const {
    const Rect pixels = pixelRect();
    const float scale = scaleFactor();
    if (scale <= 0.0f) return {};
    return {0.0f, 0.0f, pixels.width / scale, pixels.height / scale};
}

void Canvas::OnEnable() {
    world().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace ks
