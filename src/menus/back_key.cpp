/*
 * Polls two sources each time it is called, with the Escape key looked up by name just once.
 */
#include "menus/back_key.h"

#include "engine/input/input.h"

namespace kickstand {

namespace {
ks::Key Escape() {
    static const ks::Key key = ks::Key::Named("Escape");
    return key;
}
}  // namespace

bool EscapeHeld() {
    return ks::Input::GetKey(Escape());
}

bool MenuBackHeld() {
    return EscapeHeld() || ks::Input::GetButton("Cancel");
}

}  // namespace kickstand
