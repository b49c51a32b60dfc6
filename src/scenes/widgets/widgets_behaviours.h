#pragma once
// The Widgets scene's own components: a thumb joystick read the way the touch controls read theirs,
// a fill bar that sweeps, and a counter of clicks.

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ks {

/// A drag area whose pivot is its bottom-right corner: the pointer's local point gives
/// x = 2 p.x / w + 1 and z = 2 p.y / h - 1, each -1..1 at the edges, the vector kept within length 1.
class WidgetsJoystick final : public Behaviour,
                              public PointerDownHandler,
                              public DragHandler,
                              public PointerUpHandler {
public:
    std::string_view typeName() const override { return "WidgetsJoystick"; }

    Handle<RectTransform> knob;
    Handle<Text> readout;
    /// x = sideways, z = fore and aft, each -1..1.
    Vector3 inputVector;

    void OnPointerDown(PointerEventData& e) override { Follow(e); }
    void OnDrag(PointerEventData& e) override { Follow(e); }
    void OnPointerUp(PointerEventData& e) override;
    void Start() override { Show(); }

private:
    void Follow(const PointerEventData& e);
    void Show();
};

/// Sweeps a filled image between empty and full; `speed` in fills per second (0 holds it).
class FillSweep final : public Behaviour {
public:
    std::string_view typeName() const override { return "FillSweep"; }

    Handle<Image> image;
    Handle<Text> readout;
    float speed = 0.25f;

    void Update() override;

private:
    int shownPercent_ = -1;
};

/// Counts the clicks of a button into a label.
class ClickCounter final : public Behaviour {
public:
    std::string_view typeName() const override { return "ClickCounter"; }

    Handle<Text> label;
    int clicks = 0;

    void Count();
};

}  // namespace ks
