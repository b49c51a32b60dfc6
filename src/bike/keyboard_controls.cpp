/*
 * Turns the input axes and held keys into control hub fields once per frame. Awake must first find
 * the hub and build the key set; without a hub, Update logs one error and writes nothing. Most
 * fields are overwritten outright, but the weight shifts step from the value already in the hub
 * and the stability aid is toggled.
 */
#include "bike/keyboard_controls.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"

namespace kickstand {

namespace {
/// Full forward axis gives 0.899…: just below the boost, which only the "2" key engages.
constexpr float kThrottleScale = 1.112f;
// Added per frame without regard to frame time, so about ten frames lead from centre to full lean
// at any frame rate.
constexpr float kShiftStep = 0.1f;

/// One frame of a weight shift driven by a pair of keys: builds up while held, snaps back when neither is.
float StepShift(float shift, bool up, bool down) {
    // Both keys are applied in turn: held together from 0 they cancel out, but from 1 the first
    // step is clamped and the second leaves 0.9.
    if (up) shift = ks::Mathf::Min(shift + kShiftStep, 1.0f);
    if (down) shift = ks::Mathf::Max(shift - kShiftStep, -1.0f);
    if (!up && !down) shift = 0.0f;
    return shift;
}
}  // namespace

void keyboardControls::Awake() {
    ctrlHub = ks::GameObject::Find("gameScenario");
    if (ctrlHub) outsideControls = ctrlHub->GetComponent<controlHub>();
    keys_ = Keys{ks::Key::Named("2"), ks::Key::Named("F"), ks::Key::Named("V"),
                 ks::Key::Named("E"), ks::Key::Named("Q"), ks::Key::Named("Z"),
                 ks::Key::Named("X"), ks::Key::Named("R"), ks::Key::Named("Right Shift")};
}

void keyboardControls::Update() {
    if (!outsideControls) {
        if (!warned_) ks::Log::Error("keyboardControls: no controlHub on a scene object \"gameScenario\"");
        warned_ = true;
        return;
    }
    controlHub& hub = *outsideControls;
    const float a = ks::Input::GetAxis("Vertical");
    const bool fullThrottle = ks::Input::GetKey(keys_.fullThrottle);
    if (!fullThrottle) {
        hub.Vertical = a / kThrottleScale;
        // Undoes the scaling for braking, so a full backward axis still gives -1 rather than about
        // -0.9.
        if (a < 0.0f) hub.Vertical = hub.Vertical * kThrottleScale;
    }
    hub.Horizontal = ks::Input::GetAxis("Horizontal");
    if (fullThrottle) hub.Vertical = 1.0f;
    hub.VerticalMassShift = StepShift(hub.VerticalMassShift, ks::Input::GetKey(keys_.leanForward),
                                      ks::Input::GetKey(keys_.leanBack));
    hub.HorizontalMassShift = StepShift(hub.HorizontalMassShift, ks::Input::GetKey(keys_.leanRight),
                                        ks::Input::GetKey(keys_.leanLeft));
    // Toggles once per press, not while held. The hub's own Update overrides this once ESPONOFF is
    // 1 or 2.
    if (ks::Input::GetKeyDown(keys_.esp)) hub.ESPMode = !hub.ESPMode;
    hub.rearBrakeOn = ks::Input::GetKey(keys_.rearBrake);
    hub.restartBike = ks::Input::GetKey(keys_.restart);
    hub.fullRestartBike = ks::Input::GetKey(keys_.fullRestart);
}

}  // namespace kickstand
