#pragma once
// The root of a tree of interface widgets, drawn over the 3D view in screen space. Canvas units
// scale with the screen: the reference resolution's height (1080) always spans the screen's height,
// so a layout made for 1920 x 1080 keeps its proportions on any phone (wider screens show more
// canvas to the sides).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace ks {

class Camera;

enum class CanvasRenderMode {
    /// Over everything, across the whole screen; pointer conversions need no camera.
    ScreenSpaceOverlay,
    /// Across one camera's viewport; that camera is the press camera of pointer events.
    ScreenSpaceCamera,
};

class Canvas final : public Component {
public:
    std::string_view typeName() const override { return "Canvas"; }

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// The camera of a ScreenSpaceCamera canvas; without one it behaves as an overlay.
    Handle<Camera> worldCamera;
    /// Canvases with a higher order draw over lower ones and get pointers first.
    int sortingOrder = 0;
    /// Drawn after the immediate-mode GUI pass too (full-screen adverts, banners), so no label or dial
    /// drawn in OnGUI lies over it.
    bool overImmediateGui = false;
    /// The layout's design size (canvas units).
    Vector2 referenceResolution{1920.0f, 1080.0f};
    /// 0 matches the reference width, 1 its height (the game's canvases match the height).
    float matchWidthOrHeight = 1.0f;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The area the canvas covers (pixels from the bottom-left of the screen).
    Rect pixelRect() const;
    /// The canvas's own rectangle in canvas units, origin at its bottom-left corner.
    Rect canvasRect() const;
    /// The camera events and conversions use: the world camera of a camera canvas, else empty.
    Camera* eventCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace ks
