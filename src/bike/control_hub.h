#pragma once
// The control hub: the one record through which every input source (touch pad, keyboard, gamepad, a
// cone hit, the level's retry button) talks to the bike. Writers set fields, the bike's physics tick
// and the rider read them; nobody calls anybody. Its own frame tick keeps the stability aid in step
// with the ESP on/off buttons and shows one of the two indicator objects.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace kickstand {

class controlHub : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "controlHub"; }

    /// Throttle (> 0; 0.9 ordinary, above 0.9 the full-power boost) and front brake (< 0), -1…1.
    float Vertical = 0.0f;
    /// Steering, -1…1; multiplies the speed-limited steer angle.
    float Horizontal = 0.0f;
    /// Rider's fore/aft weight shift, -1…1; positive moves the centre of mass forward.
    float VerticalMassShift = 0.0f;
    /// Rider's sideways weight shift, -1…1.
    float HorizontalMassShift = 0.0f;
    /// Stability aid on: no wheelie or braking shift of the centre of mass.
    bool ESPMode = false;
    /// Rear brake held.
    bool rearBrakeOn = false;
    /// While set, every physics tick of the bike stands it upright on the spot.
    bool restartBike = false;
    /// With restartBike: restart at the fixed start point instead.
    bool fullRestartBike = false;
    /// Pending request to toggle reverse gear; the bike takes (and clears) it at standstill.
    bool reverse = false;
    /// Last command of the ESP buttons: 1 on, 2 off, anything else none. Never cleared.
    float ESPONOFF = 0.0f;
    /// Shown while the stability aid is on.
    ks::Handle<ks::GameObject> ESPActivo;
    /// Shown while the stability aid is off.
    ks::Handle<ks::GameObject> ESPINActivo;

    /// Button operation: from now on the aid is forced on every frame. The argument is ignored.
    void ESPON(const std::string& ignored);
    /// Button operation: from now on the aid is forced off every frame. The argument is ignored.
    void ESPOFF(const std::string& ignored);

    void Awake() override;
    void Update() override;

private:
    bool warnedMissingIndicator_ = false;
};

/// The hub on the scene object of that name ("gameScenario", "gameScenario1"); empty when either is
/// missing.
ks::Handle<controlHub> FindControlHub(std::string_view objectName);

}  // namespace kickstand
