#pragma once
// Routes pointers to widgets. Each pointer (the mouse, every finger) has its own event data:
//
//   press    pointer down to the first object up from the widget hit that handles it (else the
//            press goes to the first click handler); the drag handler is chosen too.
//   move     past the drag threshold the drag begins; from then on every move is a drag.
//   release  pointer up to the object that took the press; a click when the pointer is lifted
//            over the same click handler and no drag of another object took it over.
//
// Handlers are components implementing the interfaces of pointer_handlers.h; only enabled ones on
// active objects hear anything. While an owner holds the input capture (input_capture.h), only widgets
// under the owner's object are hit, and presses held elsewhere end without a click.

#include <span>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace ks {

class UiTree;
class World;

/// One pointer's state this frame, as the input layer reports it.
struct PointerSample {
    int pointerId = -1;
    /// Pixels from the bottom-left.
    Vector2 position;
    /// Went down / went up this frame (both for a tap inside one frame).
    bool pressed = false;
    bool released = false;
};

class EventSystem {
public:
    /// Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;
    /// Presses closer together than this count as one more click in a row (s).
    double multiClickTime = 0.3;

    /// Handles this frame's pointers against the laid-out tree. Fingers absent from `samples` that
    /// were held count as lifted where they last were.
    void Process(World& world, const UiTree& tree, std::span<const PointerSample> samples,
                 double unscaledTime);

    /// The state of a pointer that is known (pressed or hovering), or null.
    const PointerEventData* Find(int pointerId) const;
    /// Whether a pointer is over a widget that stops pointers.
    bool IsPointerOverWidget(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        bool seen = false;
        // The object of the previous press, for clicks in a row.
        Handle<GameObject> lastPress;
    };
    Pointer& Get(int pointerId);
    void Press(World& world, Pointer& p, double unscaledTime);
    void Move(World& world, PointerEventData& e);
    void Release(World& world, PointerEventData& e);

    std::vector<Pointer> pointers_;
};

}  // namespace ks
