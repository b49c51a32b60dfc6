#pragma once
// Riding with a keyboard (or a gamepad through the two input axes): every frame the controls rewrite
// the hub's axes, weight shifts, brake and restart flags from the keys held now, so they override
// whatever another control wrote since the last frame.
//
//   axis "Vertical"    throttle (scaled just below the boost) and front brake
//   axis "Horizontal"  steering
//   2                  full throttle with the boost
//   F / V              weight forward / back, 0.1 per frame
//   E / Q              weight right / left, 0.1 per frame
//   Z                  stability aid on/off
//   X                  rear brake
//   R                  restart; with Right Shift a full restart

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/input/key.h"

namespace kickstand {

class keyboardControls final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "keyboardControls"; }

    void Awake() override;
    void Update() override;

    /// The scene object "gameScenario" and its hub.
    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;

private:
    struct Keys {
        ks::Key fullThrottle, leanForward, leanBack, leanRight, leanLeft, esp, rearBrake, restart,
            fullRestart;
    };
    Keys keys_{};
    bool warned_ = false;
};

}  // namespace kickstand
