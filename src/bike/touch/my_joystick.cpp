/*
 * Drags a knob by whole screen pixels, clamped on each axis, and turns the same offset into
 * steering and weight values for the hub. Awake has to record the rest position first, because
 * drags are measured from it and a release puts the knob back there. The clamp and the hub values
 * work in pixels, the anchored position in canvas units.
 */
#include "bike/touch/my_joystick.h"

#include "bike/touch/touch_hub.h"
#include "engine/core/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kickstand {

namespace {
// Pixels of knob travel per unit of axis, whatever the travel allowed.
constexpr float kPixelsPerUnit = 100.0f;
}  // namespace

void MyJoyStick::Awake() {
    if (const ks::RectTransform* r = GetComponent<ks::RectTransform>().get()) startPos_ = r->anchoredPosition;
    FindTouchHub(ctrlHub, outsideControls);
}

ks::Vector2 MyJoyStick::StartOnScreen() const {
    const ks::RectTransform* r = GetComponent<ks::RectTransform>().get();
    if (!r) return {};
    const ks::Rect s = r->screenRect();
    const ks::Canvas* canvas = r->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const ks::Vector2 pivotNow{s.x + r->pivot.x * s.width, s.y + r->pivot.y * s.height};
    // Takes off the knob's present displacement, converted to pixels, so that a drag does not move
    // its own origin: at scale 2, a knob displaced by 30 units with its pivot at pixel 260 started
    // at 200.
    return pivotNow - (r->anchoredPosition - startPos_) * scale;
}

void MyJoyStick::OnPointerDown(ks::PointerEventData& /*event*/) {
    TouchTookPress();
}

void MyJoyStick::OnDrag(ks::PointerEventData& event) {
    const ks::Vector2 start = StartOnScreen();
    const int range = ks::Mathf::Max(MovementRange, 0);  // a negative range would invert the clamp
    int dx = 0, dy = 0;
    if (useX()) dx = ks::Mathf::Clamp(static_cast<int>(event.position.x - start.x), -range, range);
    if (useY()) dy = ks::Mathf::Clamp(static_cast<int>(event.position.y - start.y), -range, range);
    if (ks::RectTransform* r = GetComponent<ks::RectTransform>().get()) {
        const ks::Canvas* canvas = r->canvas();
        const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        // The clamped pixels go back to canvas units here: 60 pixels at scale 2 move the knob 30
        // units.
        r->anchoredPosition = startPos_ + ks::Vector2{static_cast<float>(dx), static_cast<float>(dy)} / scale;
    }
    controlHub* hub = TouchHubOrWarn(*this, ctrlHub, outsideControls, warnedNoHub_);
    if (!hub) return;
    // An axis that axesToUse leaves out is written as 0; a 60-pixel offset gives 0.6.
    hub->Horizontal = static_cast<float>(dx) / kPixelsPerUnit;
    hub->VerticalMassShift = static_cast<float>(dy) / kPixelsPerUnit;
}

void MyJoyStick::OnPointerUp(ks::PointerEventData& event) {
    if (ks::RectTransform* r = GetComponent<ks::RectTransform>().get()) r->anchoredPosition = startPos_;
    if (controlHub* hub = outsideControls.get()) {
        hub->Horizontal = 0.0f;
        hub->VerticalMassShift = 0.0f;
    }
    TouchReleased(event);
}

}  // namespace kickstand
