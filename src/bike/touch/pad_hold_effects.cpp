/*
 * Maps pad buttons to hub fields, both for presses and for the lifts that undo them. Three buttons
 * share Vertical while the others have a flag each, so a release clears its field and then
 * reapplies the holds that remain. The released pointer must already be out of the holds when
 * ReleasePadHold runs, or its effect would be written straight back.
 */
#include "bike/touch/pad_hold_effects.h"

namespace kickstand {

bool ApplyPadHold(controlHub& hub, PadButton button, const PadAxisValues& values) {
    switch (button) {
        case PadButton::Acelerador:
            hub.Vertical = values.throttle;
            return true;
        case PadButton::ATope:
            hub.Vertical = values.fullThrottle;
            return true;
        case PadButton::Freno:
            hub.Vertical = values.brake;
            return true;
        case PadButton::Button_X:
            hub.rearBrakeOn = true;
            return true;
        case PadButton::Button_R:
            hub.restartBike = true;
            return true;
        case PadButton::Button_Rf:
            hub.fullRestartBike = true;
            return true;
        default:
            return false;
    }
}

void RestPadHub(controlHub& hub, PadHolds& holds) {
    holds.Clear();
    hub.rearBrakeOn = hub.restartBike = hub.fullRestartBike = false;
    hub.Vertical = hub.Horizontal = hub.VerticalMassShift = hub.HorizontalMassShift = 0.0f;
}

void ReleasePadHold(controlHub& hub, PadButton released, const PadHolds& holds, const PadAxisValues& values) {
    switch (released) {
        case PadButton::Acelerador:
        case PadButton::ATope:
        case PadButton::Freno:
            hub.Vertical = 0.0f;
            break;
        case PadButton::Button_X:
            hub.rearBrakeOn = false;
            break;
        case PadButton::Button_R:
            hub.restartBike = false;
            break;
        case PadButton::Button_Rf:
            hub.fullRestartBike = false;
            break;
        default:
            break;
    }
    // Holds are in press order, so the latest one wins a shared axis: with Acelerador then Freno
    // still held and ATope lifted, Vertical goes to 0, then throttle, then brake.
    for (const PadHolds::Hold& h : holds.held()) ApplyPadHold(hub, h.button, values);
}

}  // namespace kickstand
