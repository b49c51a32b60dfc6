/*
 * Finds the hub for the touch controls and hands riding back and forth between them and the
 * keyboard controls. A press disables the keyboard controls that are enabled and lists them; a
 * release with no other pointer held enables those again and empties the list. The list is shared
 * by all callers, so a press taken by one control can be ended by a release on another.
 */
#include "bike/touch/touch_hub.h"

#include <vector>

#include "bike/keyboard_controls.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace kickstand {

namespace {
// Keyboard controls this side switched off, and only those: one the scene disabled stays disabled.
std::vector<ks::Handle<keyboardControls>>& Yielded() {
    static std::vector<ks::Handle<keyboardControls>> yielded;
    return yielded;
}
}  // namespace

void FindTouchHub(ks::Handle<ks::GameObject>& ctrlHub, ks::Handle<controlHub>& outsideControls) {
    ctrlHub = ks::GameObject::Find("gameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : ks::Handle<controlHub>();
}

controlHub* TouchHubOrWarn(const ks::Behaviour& control, ks::Handle<ks::GameObject>& ctrlHub,
                           ks::Handle<controlHub>& outsideControls, bool& warned) {
    if (!outsideControls) FindTouchHub(ctrlHub, outsideControls);
    if (!outsideControls && !warned) {
        ks::Log::Error(std::string(control.typeName()) + " on \"" + control.name() +
                       "\": no controlHub on a scene object \"gameScenario\"");
        warned = true;
    }
    return outsideControls.get();
}

bool OtherPointerHeld(const ks::PointerEventData& event) {
    // A touch can still be listed in the frame it ends; without the phase test, two fingers
    // lifting together would each count the other as held.
    for (const ks::Touch& t : ks::Input::touches())
        if (t.fingerId != event.pointerId && t.phase != ks::TouchPhase::Ended) return true;
    // A mouse event has a negative id and must not count its own button as another pointer.
    return event.pointerId >= 0 && ks::Input::GetMouseButton(0);
}

void TouchTookPress() {
    ks::World* world = ks::World::currentOrNull();
    if (!world) return;
    for (keyboardControls* k : world->FindObjectsOfType<keyboardControls>()) {
        // Skipping disabled ones also keeps a second finger's press from listing a control twice.
        if (!k->enabled()) continue;
        k->SetEnabled(false);
        Yielded().emplace_back(*k);
    }
}

void TouchReleased(const ks::PointerEventData& event) {
    if (OtherPointerHeld(event)) return;
    for (const ks::Handle<keyboardControls>& k : Yielded())
        if (keyboardControls* c = k.get()) c->SetEnabled(true);
    Yielded().clear();
}

}  // namespace kickstand
