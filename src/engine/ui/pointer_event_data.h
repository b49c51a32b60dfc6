#pragma once
// What a pointer handler learns about one pointer (the mouse or one finger).

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/vector2.h"

namespace ks {

class Camera;
class Graphic;

/// The widget a pointer ray found.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    /// Pixels from the bottom-left.
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    /// The mouse's left, right and middle buttons are -1, -2 and -3; fingers use their own ids (0 and up).
    int pointerId = -1;
    /// Now, in pixels from the bottom-left of the screen.
    Vector2 position;
    /// Movement since the last event of this pointer (pixels).
    Vector2 delta;
    /// Where the press began (pixels).
    Vector2 pressPosition;

    /// The widget under the pointer now (at a press: the one it went down on).
    Handle<GameObject> pointerEnter;
    /// The object that took the press (its pointer-down or click handler); empty when none did.
    Handle<GameObject> pointerPress;
    /// The widget the press landed on, whether or not anything handled it.
    Handle<GameObject> rawPointerPress;
    /// The object that receives the drag.
    Handle<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    /// The camera of the canvas the press landed on; empty for overlay canvases.
    Handle<Camera> pressEventCamera;
    Handle<Camera> enterEventCamera;

    /// The press may still turn into a click (it has not become a drag of another object).
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    /// Clicks in a row within a short time.
    int clickCount = 0;
    /// Unscaled time of the last press (s).
    double clickTime = 0.0;
    /// Set by a handler that wants no further handling of this event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace ks
