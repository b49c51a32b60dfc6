/*
 * Turns touches on the pad's buttons into values on a shared controlHub, which Start looks up. A
 * press is told apart by the name of the object under the pointer; if it is a held control, holds_
 * records it under the pointer's id. The release takes that entry out again and settles the hub by
 * what is still held. ESP flips on the press itself, reverse on its button's click.
 */
#include "bike/touch/acelera_frena.h"

#include "bike/touch/pad_hold_effects.h"
#include "bike/touch/touch_hub.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace kickstand {

namespace {
constexpr float kThrottle = 0.9f;
constexpr const char* kThrottleButton = "BAcelerador";

// The pad brakes a little short of full, unlike the first joystick set.
constexpr PadAxisValues kPadValues{kThrottle, 1.0f, -0.95f};
}  // namespace

void AceleraFrena::Awake() {
    // The listener keeps a handle instead of a bare this, so a click that outlives this object
    // finds null and does nothing.
    if (ks::Button* b = ReverseButton.get())
        b->onClick.AddListener([self = ks::Handle<AceleraFrena>(*this)] {
            if (AceleraFrena* pad = self.get()) pad->OnClickReverse();
        });
    else
        ks::Log::Warning("AceleraFrena on \"" + name() +
                         "\": ReverseButton is not set; reverse cannot be asked for");
    // Known to the input layer from the start, so asking for it before any binding is no error.
    ks::Input::SetVirtualButton(kThrottleButton, false);
}

void AceleraFrena::Start() {
    FindTouchHub(ctrlHub, outsideControls);
    if (!ctrlHub) {
        ks::Log::Error("找不到名为 'gameScenario' 的 GameObject。");
        return;
    }
    if (!outsideControls) ks::Log::Error("在 'gameScenario' 上未找到 controlHub 组件。");
}

void AceleraFrena::Update() {
    if (ks::Input::GetButtonDown(kThrottleButton) && outsideControls) outsideControls->Vertical = kThrottle;
}

void AceleraFrena::OnPointerDown(ks::PointerEventData& event) {
    if (!event.pointerEnter) {
        ks::Log::Warning("PointerEventData 的 pointerEnter 为空。");
        return;
    }
    controlHub* hub = outsideControls.get();
    if (!hub) {
        ks::Log::Error("outsideControls 未初始化！");
        return;
    }
    const std::string& pressed = event.pointerEnter->name();
    const PadButton b = PadButtonNamed(pressed);
    if (ApplyPadHold(*hub, b, kPadValues)) {
        holds_.Press(event.pointerId, b);
        TouchTookPress();
    } else if (b == PadButton::Button_E) {
        hub->ESPMode = !hub->ESPMode;
    } else if (b != PadButton::Button_rev) {
        // Button_rev is kept out of this warning because its toggle belongs to the click listener.
        ks::Log::Warning("未知的 UI 元素名称: " + pressed);
    }
}

void AceleraFrena::OnPointerUp(ks::PointerEventData& event) {
    // Released before the hub is checked, so the pointer's hold is dropped even when there is no
    // hub.
    const PadButton released = holds_.Release(event.pointerId);
    if (controlHub* hub = outsideControls.get()) {
        if (!OtherPointerHeld(event))
            RestPadHub(*hub, holds_);
        else
            ReleasePadHold(*hub, released, holds_, kPadValues);
    }
    TouchReleased(event);
}

void AceleraFrena::OnClickReverse() {
    if (controlHub* hub = outsideControls.get()) hub->reverse = !hub->reverse;
}

}  // namespace kickstand
