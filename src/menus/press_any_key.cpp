/*
 * Clicks this object's button when a key or touch begins, provided the blocker was hidden in both
 * this Update and the one before; the press that closes the blocker is therefore not taken here
 * too.
 */
#include "menus/press_any_key.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace kickstand {

void PressAnyKey::Update() {
    const bool blocked = blocker && blocker->activeInHierarchy();
    const bool wasBlocked = blockedLastFrame_;
    blockedLastFrame_ = blocked;
    if (blocked || wasBlocked) return;
    bool pressed = ks::Input::anyKeyDown();
    for (const ks::Touch& t : ks::Input::touches())
        if (t.phase == ks::TouchPhase::Began) pressed = true;
    if (!pressed) return;
    if (ks::Handle<ks::Button> b = GetComponent<ks::Button>()) b->onClick.Invoke();
}

}  // namespace kickstand
