#include "bike/touch/my_controls.h"

#include "bike/touch/pad_hold_effects.h"
#include "bike/touch/touch_hub.h"
#include "engine/render/screen.h"

namespace kickstand {

namespace {
constexpr float kActiveHeight = 170.0f;
// Its brake gives the full -1.
constexpr PadAxisValues kPadValues{0.9f, 1.0f, -1.0f};
}  // namespace

bool MyControls::InActiveArea(ks::Vector2 screen) const {
    return screen.x < static_cast<float>(ks::Screen::width() / 2) && screen.y < kActiveHeight;
}

void MyControls::OnPointerDown(ks::PointerEventData& event) {
    controlHub* hub = Hub();
    if (!hub || !event.pointerEnter) return;
    const PadButton b = PadButtonNamed(event.pointerEnter->name());
    if (b == PadButton::JoyStick) {
        DragStep(event);
    } else if (b == PadButton::Button_E) {
        hub->ESPMode = !hub->ESPMode;
        return;
    } else if (!ApplyPadHold(*hub, b, kPadValues)) {
        return;
    }
    holds_.Press(event.pointerId, b);
    TouchTookPress();
}

void MyControls::OnPointerUp(ks::PointerEventData& event) {
    const PadButton released = holds_.Release(event.pointerId);
    controlHub* hub = Hub();
    if (hub && !OtherPointerHeld(event)) {
        Recentre();
        RestPadHub(*hub, holds_);
    } else if (hub && released == PadButton::JoyStick) {
        // A button finger still rides: only the stick lets go.
        Recentre();
        hub->Horizontal = hub->VerticalMassShift = 0.0f;
    } else if (hub) {
        // The stick or another button is still held: undo only this button's press.
        ReleasePadHold(*hub, released, holds_, kPadValues);
    }
    TouchReleased(event);
}

}  // namespace kickstand
