#pragma once
// A thumb joystick read from where the finger is inside its background image: the background's
// pivot is its bottom-right corner, so its left and right edges read -1 and 1 across and its
// bottom and top edges -1 and 1 up; the reading is kept within length 1 and moves the knob (the
// image of the background's first child). Across steers, up shifts the rider's weight forward.
// MyControls and My2Controls are two sets built on it; they differ in the part of the screen that
// counts and in the buttons they carry.

#include "bike/control_hub.h"
#include "bike/touch/pad_holds.h"
#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace kickstand {

/// The joystick's reading for a point in the background's local space (origin at its pivot, the
/// bottom-right corner) of a background of this size: x across, y 0, z up, within length 1.
ks::Vector3 JoystickReading(ks::Vector2 local, ks::Vector2 size);

class JoystickPad : public ks::Behaviour,
                    public ks::PointerDownHandler,
                    public ks::PointerUpHandler,
                    public ks::DragHandler {
public:
    /// The joystick's background (set in the scene).
    ks::Handle<ks::Image> bgImgJoyLeft;
    /// The knob: the image on the background's first child.
    ks::Handle<ks::Image> joystickImgLeft;
    /// x steering, y unused (0), z fore/aft, each -1…1.
    ks::Vector3 inputVectorLeft;
    /// The scene object "gameScenario" and its hub.
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

    void Awake() override;
    void OnDrag(ks::PointerEventData& event) override { DragStep(event); }

protected:
    /// Whether a pointer at this screen position (pixels from the bottom-left) may move the stick.
    virtual bool InActiveArea(ks::Vector2 screen) const = 0;
    /// Reads the stick at the event's position and writes the hub.
    void DragStep(const ks::PointerEventData& event);
    /// Knob back to the centre, reading zero.
    void Recentre();
    /// The hub, found again if it came after this component; null (said once) when there is none.
    controlHub* Hub();

    PadHolds holds_;

private:
    bool warnedNoHub_ = false;
    bool warnedNoBackground_ = false;
};

}  // namespace kickstand
