#pragma once
// Feeds the input state once per frame, before any hook reads it: events from the window and from
// an input script, then the smoothed axes. While it lives, its state is the one `Input` reads.

#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/input_state.h"

namespace ks {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    InputState& state() { return state_; }
    /// An event for the next frame (the window's event pump, tests).
    void Enqueue(const InputEvent& event) { queued_.push_back(event); }
    /// Plays this timeline against the game's scaled time.
    void SetScript(InputScript script) { script_ = std::move(script); }
    bool scriptFinished() const { return !script_ || script_->finished(); }

    void OnBeginFrame(World& world, float unscaledDeltaTime) override;

private:
    InputState state_;
    std::vector<InputEvent> queued_;
    std::vector<InputEvent> applying_;
    std::optional<InputScript> script_;
};

}  // namespace ks
