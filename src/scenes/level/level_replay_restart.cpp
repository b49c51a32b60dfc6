/*
 * Restarts the chosen mission on a key, the pad or the registered operation, and times how long
 * the bike stays held afterwards. RestartRun does the work and sets waiting_; later Update calls
 * add up unscaled time until the hub's restartBike is off, then store and print the result.
 */
#include "scenes/level/level_replay_restart.h"

#include <cstdio>

#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "missions/level_retry.h"

namespace kickstand {

void LevelInstantRestart::Awake() {
    RegisterOperation(kRestartRunOperation, &LevelInstantRestart::RestartRun);
}

void LevelInstantRestart::RestartRun(const std::string& /*ignored*/) {
    if (!setup) return;
    const std::optional<std::size_t> mission = setup->chosen();
    if (!mission) return;
    const ks::Handle<ks::GameObject>& canvas = setup->missions[*mission].Canvas;
    ks::Handle<LevelRetry> retry = canvas ? canvas->GetComponent<LevelRetry>() : ks::Handle<LevelRetry>{};
    // A missing set-up, mission or retry leaves the count and the timer untouched.
    if (!retry) return;
    retry->Retry();
    if (replay) replay->BeginRun();
    ++restarts_;
    waiting_ = true;
    // A second restart during the wait starts the timing again from zero.
    sincePress_ = 0.0f;
}

void LevelInstantRestart::Update() {
    if (waiting_) {
        sincePress_ += ks::Time::unscaledDeltaTime();
        // Riding again: the restart's upright hold is over.
        const bool held = hub && hub->restartBike;
        if (!held) {
            waiting_ = false;
            lastMs_ = sincePress_ * 1000.0f;
            std::printf("restart_ms=%s\n", ks::FormatF(lastMs_).c_str());
            std::fflush(stdout);
        }
    }
    const ks::InputState* input = ks::Input::Active();
    // The pad's Y already switches the stability aid, so the restart takes the d-pad's up.
    const bool pad = input && input->GetGamepadButton(kRestartRunButton);
    const bool padDown = pad && !padWas_;
    // Remembered every frame, so holding the button down restarts once and not on each frame.
    padWas_ = pad;
    if (ks::Input::GetKeyDown("Backspace") || padDown) RestartRun();
}

}  // namespace kickstand
