#pragma once
// What a held pad button writes into the hub, for every control that carries the pad's buttons. The
// button pad and the first joystick set differ only in how hard their axis buttons push.

#include "bike/control_hub.h"
#include "bike/touch/pad_holds.h"

namespace kickstand {

/// What the axis buttons write into the hub's Vertical while held (-1…1).
struct PadAxisValues {
    float throttle = 0.9f;      ///< "Acelerador"
    float fullThrottle = 1.0f;  ///< "ATope"
    float brake = -1.0f;        ///< "Freno"
};

/// Writes what holding the button does; false for the buttons that hold nothing.
bool ApplyPadHold(controlHub& hub, PadButton button, const PadAxisValues& values);

/// The last finger is off: the holds are forgotten and every flag and axis the pad may have left
/// behind goes back to rest.
void RestPadHub(controlHub& hub, PadHolds& holds);

/// Another finger still rides (the joystick, a second button): undoes only this button's press, then
/// writes again what the buttons still held hold.
void ReleasePadHold(controlHub& hub, PadButton released, const PadHolds& holds, const PadAxisValues& values);

}  // namespace kickstand
