/*
 * Turns a frame's pointer samples into handler calls on widgets. Process hit-tests each sample
 * against the laid-out tree, then drives Press, Move and Release, which look for handlers from an
 * object up through its parents. What must last between frames, such as the pressed object, the
 * drag target and the click count, stays in pointers_. Within one sample a press is handled before
 * a release, so a tap inside one frame yields both.
 */
#include "engine/ui/event_system.h"

#include "engine/core/world.h"
#include "engine/input/input_capture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_tree.h"

namespace ks {

namespace {

// Calls `call` on every enabled handler of type H on this object; true when there was one.
template <class H, class F>
bool Execute(World& world, GameObject* object, const char* hook, F&& call) {
    if (!object || !object->activeInHierarchy()) return false;
    bool handled = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component& c = *object->components()[i];
        H* handler = dynamic_cast<H*>(&c);
        if (!handler || !c.isActiveAndEnabled()) continue;
        handled = true;
        world.Guard(c, hook, [&] { call(*handler); });
    }
    return handled;
}

// Starts at `start` itself and climbs to the root, so the nearest object wins; a null start gives
// null. It only looks and calls no handler.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &o;
    }
    return nullptr;
}

// Sends to the first object up from `start` that handles H; returns it.
template <class H, class F>
GameObject* ExecuteHierarchy(World& world, GameObject* start, const char* hook, F&& call) {
    GameObject* target = FindHandler<H>(start);
    if (target) Execute<H>(world, target, hook, call);
    return target;
}

RaycastResult Hit(const UiTree& tree, Vector2 position, Handle<Camera>& camera) {
    RaycastResult r;
    r.screenPosition = position;
    const int index = tree.Raycast(position);
    // Cleared before the miss returns, so a pointer that has left the widgets does not keep the
    // camera of the last canvas.
    camera.reset();
    if (index < 0) return r;
    const UiNode& n = tree.nodes()[static_cast<std::size_t>(index)];
    r.gameObject = n.object;
    r.graphic = n.graphic;
    camera = n.canvas->eventCamera();
    return r;
}

// The object that holds the input capture (a component's object for a component), or null.
GameObject* CaptureRoot() {
    Object* owner = InputCapture::Owner();
    if (!owner) return nullptr;
    if (auto* o = dynamic_cast<GameObject*>(owner)) return o;
    if (auto* c = dynamic_cast<Component*>(owner)) return &c->gameObject();
    return nullptr;
}

// The root counts as under itself, and a null object is under nothing.
bool IsUnder(const GameObject* object, const GameObject& root) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

// Adds the pointer on first sight. The reference points into pointers_, so adding another pointer
// may invalidate it.
EventSystem::Pointer& EventSystem::Get(int pointerId) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == pointerId) return p;
    Pointer& p = pointers_.emplace_back();
    p.data.pointerId = pointerId;
    return p;
}

const PointerEventData* EventSystem::Find(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == pointerId) return &p.data;
    return nullptr;
}

// Reads the last processed raycast, so a widget shut out by an input capture counts as no widget.
bool EventSystem::IsPointerOverWidget(int pointerId) const {
    const PointerEventData* d = Find(pointerId);
    return d && d->pointerCurrentRaycast.isValid();
}

void EventSystem::Process(World& world, const UiTree& tree, std::span<const PointerSample> samples,
                          double unscaledTime) {
    GameObject* captor = CaptureRoot();
    for (Pointer& p : pointers_) {
        p.seen = false;
        // A capture takes presses away from everything outside it: they end without a click.
        PointerEventData& e = p.data;
        // The press goes on if either its pressed object or its drag target lies under the captor.
        // Otherwise Release still sends pointer-up and, for a begun drag, end-drag; clearing the
        // click flag first holds back only the click.
        if (captor && e.pressed && !IsUnder(e.pointerPress.get(), *captor) &&
            !IsUnder(e.pointerDrag.get(), *captor)) {
            e.eligibleForClick = false;
            Release(world, e);
        }
    }
    for (const PointerSample& s : samples) {
        Pointer& p = Get(s.pointerId);
        p.seen = true;
        PointerEventData& e = p.data;
        e.used = false;
        // Needs the old position, so it comes before the next line. A held pointer going from
        // (100, 50) to (104, 47) gets (4, -3); a hovering one gets zero.
        e.delta = e.pressed || s.pressed ? s.position - e.position : Vector2{};
        e.position = s.position;
        e.pointerCurrentRaycast = Hit(tree, s.position, e.enterEventCamera);
        // A hit outside the captor becomes a miss that keeps its screen position, so a press there
        // finds no handler.
        if (captor && !IsUnder(e.pointerCurrentRaycast.gameObject.get(), *captor)) {
            e.pointerCurrentRaycast = RaycastResult{};
            e.pointerCurrentRaycast.screenPosition = s.position;
            e.enterEventCamera.reset();
        }
        e.pointerEnter = e.pointerCurrentRaycast.gameObject;
        if (s.pressed) {
            if (e.pressed) Release(world, e);  // its lift was lost
            Press(world, p, unscaledTime);
        } else if (e.pressed && (e.delta.x != 0.0f || e.delta.y != 0.0f)) {
            Move(world, e);
        }
        // Comes after the move, so a drag hears of the last position before it ends.
        if (s.released && e.pressed) Release(world, e);
    }
    // A finger that vanished without a lift (focus lost) is lifted where it was.
    for (Pointer& p : pointers_)
        if (!p.seen && p.data.pressed) Release(world, p.data);
    // Forget lifted fingers; the mouse keeps its state for hovering and double clicks.
    std::erase_if(pointers_,
                  [](const Pointer& p) { return !p.seen && !p.data.pressed && p.data.pointerId >= 0; });
}

void EventSystem::Press(World& world, Pointer& p, double unscaledTime) {
    PointerEventData& e = p.data;
    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = {};
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.enterEventCamera;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();

    // The handler runs before the click count, pointerPress and pointerDrag are set below, so it
    // still sees their earlier values.
    GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(
        world, hit, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the nearest click handler's object takes the press, though nothing is
    // sent to it yet.
    if (!pressed) pressed = FindHandler<PointerClickHandler>(hit);
    const bool sameAsBefore = pressed && p.lastPress.get() == pressed;
    p.lastPress = pressed;
    // Compares with the previous press, so clickTime is overwritten only afterwards. With the
    // default 0.3 s, presses on one object at 1.0, 1.2 and 1.6 s count 1, 2 and 1. Presses that
    // nothing took stay at 1.
    e.clickCount = sameAsBefore && unscaledTime - e.clickTime < multiClickTime ? e.clickCount + 1 : 1;
    e.clickTime = unscaledTime;
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    // Chosen apart from the pressed object, so a button inside a draggable parent can have both.
    // An object with only begin or end handlers is not picked.
    e.pointerDrag = FindHandler<DragHandler>(hit);
}

void EventSystem::Move(World& world, PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const Vector2 moved = e.position - e.pressPosition;
        // Compares squares, which avoids a root. At the default threshold of 10, a move of (6, 7)
        // gives 85 < 100 and waits; (6, 8) gives 100 and starts the drag.
        if (moved.sqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
        Execute<BeginDragHandler>(world, drag, "OnBeginDrag", [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // Dragging something else ends the press of the widget pressed.
        if (GameObject* pressed = e.pointerPress.get(); pressed && pressed != drag) {
            Execute<PointerUpHandler>(world, pressed, "OnPointerUp",
                                      [&](PointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            // Emptied so that Release does not send a second pointer-up. When the pressed object
            // is itself the drag target, this block is skipped and the press may still end in a
            // click.
            e.pointerPress.reset();
            e.rawPointerPress.reset();
        }
    }
    // The move that begins the drag gets here too, so OnDrag follows OnBeginDrag at once.
    Execute<DragHandler>(world, drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(World& world, PointerEventData& e) {
    GameObject* pressed = e.pointerPress.get();
    Execute<PointerUpHandler>(world, pressed, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the nearest click handler under the pointer to be the very object that took
    // the press. If a child's down handler took it, a parent's click handler gets no click.
    GameObject* under = FindHandler<PointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    if (pressed && pressed == under && e.eligibleForClick)
        Execute<PointerClickHandler>(world, pressed, "OnPointerClick",
                                     [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
        Execute<EndDragHandler>(world, drag, "OnEndDrag", [&](EndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared last, so the handlers above still see the press and drag state. The click count and
    // time stay for the next press to compare with.
    e.pressed = false;
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerDrag.reset();
}

}  // namespace ks
