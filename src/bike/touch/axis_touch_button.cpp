/*
 * Each press writes one configured value into the hub axis chosen by a member pointer and each
 * lift writes 0 there, with the keyboard controls standing aside in between.
 */
#include "bike/touch/axis_touch_button.h"

#include "bike/touch/touch_hub.h"

namespace kickstand {

void AxisButton::Awake() {
    FindTouchHub(ctrlHub, outsideControls);
}

void AxisButton::OnPointerDown(ks::PointerEventData& /*event*/) {
    controlHub* hub = TouchHubOrWarn(*this, ctrlHub, outsideControls, warnedNoHub_);
    // Without a hub the press ends before TouchTookPress, so the keyboard controls stay enabled.
    if (!hub) return;
    hub->*field_ = ValorQueQuieres;
    TouchTookPress();
}

void AxisButton::OnPointerUp(ks::PointerEventData& event) {
    if (controlHub* hub = outsideControls.get()) hub->*field_ = 0.0f;
    TouchReleased(event);
}

void AxisTouchButton::Update() {
    const controlHub* hub = outsideControls.get();
    const bool braking = hub && hub->Vertical < 0.0f;
    if (ks::GameObject* a = LuzTraseraOn.get()) a->SetActive(braking);
    if (ks::GameObject* b = LuzTraseraOn2.get()) b->SetActive(braking);
}

}  // namespace kickstand
