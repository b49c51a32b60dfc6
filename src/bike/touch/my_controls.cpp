#include "bike/touch/my_controls.h"

#include "bike/touch/touch_hub.h"
#include "engine/render/screen.h"

namespace kickstand {

namespace {
constexpr float kActiveHeight = 170.0f;

// What holding the button writes; false for the buttons that hold nothing.
bool ApplyHold(controlHub& hub, PadButton b) {
    switch (b) {
        case PadButton::ATope:
            hub.Vertical = 1.0f;
            return true;
        case PadButton::Freno:
            hub.Vertical = -1.0f;
            return true;
        case PadButton::Acelerador:
            hub.Vertical = 0.9f;
            return true;
        case PadButton::Button_X:
            hub.rearBrakeOn = true;
            return true;
        case PadButton::Button_R:
            hub.restartBike = true;
            return true;
        case PadButton::Button_Rf:
            hub.fullRestartBike = true;
            return true;
        default:
            return false;
    }
}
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
    } else if (!ApplyHold(*hub, b)) {
        return;
    }
    holds_.Press(event.pointerId, b);
    TouchTookPress();
}

void MyControls::OnPointerUp(ks::PointerEventData& event) {
    const PadButton released = holds_.Release(event.pointerId);
    controlHub* hub = Hub();
    if (hub && !OtherPointerHeld(event)) {
        holds_.Clear();
        Recentre();
        hub->rearBrakeOn = hub->restartBike = hub->fullRestartBike = false;
        hub->Vertical = hub->Horizontal = hub->VerticalMassShift = hub->HorizontalMassShift = 0.0f;
    } else if (hub && released == PadButton::JoyStick) {
        // A button finger still rides: only the stick lets go.
        Recentre();
        hub->Horizontal = hub->VerticalMassShift = 0.0f;
    } else if (hub) {
        // The stick or another button is still held: undo only this button's press.
        if (released == PadButton::Button_X) hub->rearBrakeOn = false;
        if (released == PadButton::Button_R) hub->restartBike = false;
        if (released == PadButton::Button_Rf) hub->fullRestartBike = false;
        if (released == PadButton::Acelerador || released == PadButton::ATope || released == PadButton::Freno)
            hub->Vertical = 0.0f;
        for (const PadHolds::Hold& h : holds_.held()) ApplyHold(*hub, h.button);
    }
    TouchReleased(event);
}

}  // namespace kickstand
