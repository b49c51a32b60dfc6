/*
 * Works out widget rectangles on demand from anchors, pivot, offset and size. canvasRect asks
 * parentCanvasRect for the space to fill, which in turn asks the nearest ancestor that has a
 * rectangle, so the two recurse up to the root canvas. Nothing is cached here, so a changed field
 * shows in the next call. screenRect then scales the result to pixels.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"

namespace ks {

// Along x, with a parent from 0 to 400, anchors 0.25 and 0.75, pivot 0.5, offset 10 and sizeDelta
// 20: the anchors lie at 100 and 300, the size is 220, the pivot is at 210 and the left edge at
// 100.
Rect RectTransform::Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                          lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

// Takes the anchors' span off the wanted size: 250 across a span of 200 stores 50. The result is
// not updated if the parent is resized later.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = parentCanvasRect();
    if (axis == 0) {
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

Rect RectTransform::rect() const {
    const Rect r = canvasRect();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

// Keeps climbing after a match, so the outermost canvas wins over nested ones.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>().get()) found = c;
    return found;
}

namespace {
// Under a root canvas, a fitter's object fills the safe area whatever its own fields say, as the
// layout pass draws and hit-tests it.
const SafeAreaFitter* ActiveFitter(const GameObject& o, const Canvas* root) {
    // The root canvas's own object is left out, since it keeps the whole canvas rectangle even
    // with a fitter on it.
    if (!root || &root->gameObject() == &o) return nullptr;
    const SafeAreaFitter* f = o.GetComponent<SafeAreaFitter>().get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

Rect SafeAreaIn(const Canvas& root) {
    return SafeArea::InCanvasUnits(root.pixelRect(), root.scaleFactor());
}
}  // namespace

Rect RectTransform::parentCanvasRect() const {
    // An object between widgets without a rectangle of its own passes its parent's on.
    const Canvas* root = canvas();
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // Tested before the rect transform, so a fitter's object without one still hands the safe
        // area to its children.
        if (ActiveFitter(o, root)) return SafeAreaIn(*root);
        if (const RectTransform* r = o.GetComponent<RectTransform>().get()) return r->canvasRect();
        if (const Canvas* c = o.GetComponent<Canvas>().get()) return c->canvasRect();
    }
    return {};
}

Rect RectTransform::canvasRect() const {
    // The root canvas covers the screen, whatever its own fields say.
    const Canvas* root = canvas();
    if (root && &root->gameObject() == &gameObject()) return root->canvasRect();
    if (ActiveFitter(gameObject(), root)) return SafeAreaIn(*root);
    return PlaceIn(parentCanvasRect());
}

Rect RectTransform::screenRect() const {
    const Canvas* c = canvas();
    if (!c) return {};
    const Rect r = canvasRect();
    const Rect pixels = c->pixelRect();
    const float s = c->scaleFactor();
    // At scale 2 with the canvas at pixel (0, 0), a rectangle at (10, 5) sized 100 by 40 becomes
    // (20, 10) sized 200 by 80.
    return {pixels.x + r.x * s, pixels.y + r.y * s, r.width * s, r.height * s};
}

void RectTransform::OnEnable() {
    world().System<UiSystem>().MarkTreeChanged();
}

void RectTransform::OnDisable() {
    if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->MarkTreeChanged();
}

// Overwrites the anchors, pivot, position and size of a rect transform already there.
RectTransform& Place(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    const Handle<RectTransform> existing = object.GetComponent<RectTransform>();
    RectTransform& r = existing ? *existing : object.AddComponent<RectTransform>();
    r.SetAnchor(anchor);
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

}  // namespace ks
