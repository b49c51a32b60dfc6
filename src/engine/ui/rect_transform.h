#pragma once
// Where a widget sits inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0,0 bottom-left to 1,1 top-right); the pivot is a fraction of the widget's own
// rectangle and is the origin of its local space. Sizes and positions are canvas units, y up.
//
//     size           = (anchorMax - anchorMin) * parentSize + sizeDelta
//     pivot position = lerp(parent's anchorMin point, anchorMax point, pivot) + anchoredPosition
//
// The object's Transform is not used for widgets: its parent and child order give the hierarchy.

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace ks {

class Canvas;

class RectTransform final : public Component {
public:
    std::string_view typeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point (canvas units).
    Vector2 anchoredPosition;
    /// The size beyond the anchors' span (canvas units); the whole size when both anchors meet.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Sets sizeDelta so the widget is this big along an axis (0 = x, 1 = y) in its current parent.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors both at one point of the parent; keeps the pivot.
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    /// Fills the parent (anchors 0..1, no extra size, no offset).
    void Stretch();

    /// The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    /// The rectangle in the canvas's units, origin at the canvas's bottom-left corner.
    Rect canvasRect() const;
    /// The rectangle in screen pixels from the bottom-left; empty when not under a canvas.
    Rect screenRect() const;
    /// The root canvas this widget lies under, or null.
    Canvas* canvas() const;

    /// Places a rectangle inside a parent rectangle (both in one space).
    static Rect Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);
    Rect PlaceIn(const Rect& parent) const {
        return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The parent's rectangle in canvas units (the canvas's own for the top widget).
    Rect parentCanvasRect() const;
};

/// Gives `object` a rect transform (its own, if it has one) anchored at one point of its parent and placed
/// there by its pivot: the layout of every hand-built screen (canvas units).
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);

}  // namespace ks
