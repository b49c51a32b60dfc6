#pragma once
// What every touch control shares: the hub it writes, and the rules for a pointer that goes down
// or up while other fingers may still be riding.

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event_data.h"

namespace kickstand {

/// Finds "gameScenario" and its hub; either stays empty when missing.
void FindTouchHub(ks::Handle<ks::GameObject>& ctrlHub, ks::Handle<controlHub>& outsideControls);

/// The control's hub, looked for again when the hub came after the control; null when there is none,
/// logged once per control (`warned` remembers that it was).
controlHub* TouchHubOrWarn(const ks::Behaviour& control, ks::Handle<ks::GameObject>& ctrlHub,
                           ks::Handle<controlHub>& outsideControls, bool& warned);

/// Whether a pointer other than this event's one is still held (a finger, or the mouse's left button).
/// A release that leaves another finger on a control must not clear what that finger holds.
bool OtherPointerHeld(const ks::PointerEventData& event);

/// A touch control took a press: the keyboard controls of the scene give way until the last finger is
/// lifted, so their per-frame rewrite does not erase what the finger holds.
void TouchTookPress();
/// A touch control saw a pointer lifted: with no pointer left, the keyboard controls ride again.
void TouchReleased(const ks::PointerEventData& event);

}  // namespace kickstand
