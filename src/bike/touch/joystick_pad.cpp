/*
 * Turns a finger position into a stick reading, moves the knob to match and writes the hub's
 * steering and weight axes. DragStep does this in one pass: it measures the background, converts
 * the screen point to local space, asks the subclass's InActiveArea, then stores, draws and
 * writes. Recentre resets only the reading and the knob, so a caller that lets go of the stick
 * must zero the hub's axes itself.
 */
#include "bike/touch/joystick_pad.h"

#include "bike/touch/touch_hub.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace kickstand {

ks::Vector3 JoystickReading(ks::Vector2 local, ks::Vector2 size) {
    // In a 200 by 200 background the point (-50, 150) gives x 0.5 and z 0.5; the top-right corner
    // gives (1, 1), which the next step shortens to about 0.71 each.
    ks::Vector3 v{2.0f * local.x / size.x + 1.0f, 0.0f, 2.0f * local.y / size.y - 1.0f};
    if (v.magnitude() > 1.0f) v = v.normalized();
    return v;
}

void JoystickPad::Awake() {
    FindTouchHub(ctrlHub, outsideControls);
    if (ks::Image* bg = bgImgJoyLeft.get(); bg && bg->transform().childCount() > 0)
        joystickImgLeft = bg->transform().GetChild(0).gameObject().GetComponent<ks::Image>();
}

controlHub* JoystickPad::Hub() {
    return TouchHubOrWarn(*this, ctrlHub, outsideControls, warnedNoHub_);
}

void JoystickPad::DragStep(const ks::PointerEventData& event) {
    ks::Image* bg = bgImgJoyLeft.get();
    const ks::RectTransform* bgRect = bg ? bg->gameObject().GetComponent<ks::RectTransform>().get() : nullptr;
    const ks::Vector2 size = bgRect ? bgRect->rect().size() : ks::Vector2{};
    // The negated comparisons also reject NaN, and they keep JoystickReading from dividing by
    // zero.
    if (!bgRect || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        // Without a background of some size there is nothing to read the finger against.
        if (!warnedNoBackground_)
            ks::Log::Warning(std::string(typeName()) + " on \"" + name() +
                             "\": bgImgJoyLeft is not set or has no size; the joystick does nothing");
        warnedNoBackground_ = true;
        return;
    }
    ks::Vector2 p;
    if (!ks::RectTransformUtility::ScreenPointToLocalPointInRectangle(*bgRect, event.position,
                                                                      event.pressEventCamera.get(), p))
        return;
    // Outside the area the reading, the knob and the hub keep their last values.
    if (!InActiveArea(event.position)) return;
    inputVectorLeft = JoystickReading(p, size);
    if (ks::Image* knob = joystickImgLeft.get())
        if (ks::RectTransform* k = knob->gameObject().GetComponent<ks::RectTransform>().get())
            k->anchoredPosition = {inputVectorLeft.x * size.x / 2.0f, inputVectorLeft.z * size.y / 2.0f};
    if (controlHub* hub = Hub()) {
        hub->VerticalMassShift = inputVectorLeft.z;
        hub->Horizontal = inputVectorLeft.x;
    }
}

void JoystickPad::Recentre() {
    inputVectorLeft = {};
    if (ks::Image* knob = joystickImgLeft.get())
        if (ks::RectTransform* k = knob->gameObject().GetComponent<ks::RectTransform>().get())
            k->anchoredPosition = {};
}

}  // namespace kickstand
