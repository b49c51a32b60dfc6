#pragma once
// The instant restart of a Level run: Backspace, the pad's d-pad up or the HUD button ("RestartRun") puts
// the chosen mission back to its start through the mission's own Retry (so judging and payment stay
// the missions'), and a new recording begins. When the bike is free to ride again it prints
// "restart_ms=<x>", the game time from the press (ms).

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/input/gamepad.h"
#include "missions/cargar_nivel1.h"
#include "scenes/level/level_replay.h"

namespace kickstand {

inline constexpr const char* kRestartRunOperation = "RestartRun";
inline constexpr ks::GamepadButton kRestartRunButton = ks::GamepadButton::DPadUp;

class LevelInstantRestart final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelInstantRestart"; }

    ks::Handle<CargarNivel1> setup;
    ks::Handle<LevelReplay> replay;
    ks::Handle<controlHub> hub;

    /// Puts the run back to its start now. The argument is ignored.
    void RestartRun(const std::string& ignored = {});

    /// Restarts done in this scene.
    int restarts() const { return restarts_; }
    /// The last press-to-riding time (ms); negative while none finished.
    float lastRestartMs() const { return lastMs_; }

    void Awake() override;
    void Update() override;

private:
    bool padWas_ = false;
    bool waiting_ = false;
    float sincePress_ = 0.0f;
    float lastMs_ = -1.0f;
    int restarts_ = 0;
};

}  // namespace kickstand
