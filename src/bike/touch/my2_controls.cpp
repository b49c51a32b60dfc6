/*
 * Only a press on the object named "JoyStick" moves the stick, while a lift recentres the knob and
 * zeroes the steering and weight axes, sparing the throttle if another pointer is still down.
 */
#include "bike/touch/my2_controls.h"

#include "bike/touch/touch_hub.h"
#include "engine/render/screen.h"

namespace kickstand {

namespace {
constexpr float kActiveHeight = 500.0f;
constexpr float kActiveWidthDivisor = 1.5f;
}  // namespace

bool My2Controls::InActiveArea(ks::Vector2 screen) const {
    // On a screen 1200 pixels wide the stick hears x below 800.
    return screen.x < static_cast<float>(ks::Screen::width()) / kActiveWidthDivisor &&
           screen.y < kActiveHeight;
}

void My2Controls::OnPointerDown(ks::PointerEventData& event) {
    if (!event.pointerEnter || PadButtonNamed(event.pointerEnter->name()) != PadButton::JoyStick) return;
    DragStep(event);
    TouchTookPress();
}

void My2Controls::OnPointerUp(ks::PointerEventData& event) {
    Recentre();
    if (controlHub* hub = Hub()) {
        hub->Horizontal = hub->VerticalMassShift = hub->HorizontalMassShift = 0.0f;
        // The throttle belongs to another control: with its finger still down it keeps its value.
        if (!OtherPointerHeld(event)) hub->Vertical = 0.0f;
    }
    TouchReleased(event);
}

}  // namespace kickstand
