/*
 * Collects events between frames and applies them to one input state at the start of the next
 * frame, queued events before scripted ones.
 */
#include "engine/app/input_system.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_capture.h"

namespace ks {

InputSystem::InputSystem() {
    queued_.reserve(64);
    applying_.reserve(64);
    Input::SetActive(&state_);
}

InputSystem::~InputSystem() {
    Input::SetActive(nullptr);
}

void InputSystem::OnBeginFrame(World& world, float unscaledDeltaTime) {
    state_.BeginFrame(unscaledDeltaTime);
    // Swapping keeps the capacity of both buffers, and an event queued while this batch is applied
    // waits for the next frame.
    applying_.swap(queued_);
    if (script_) script_->Poll(world.time().time, applying_);
    for (const InputEvent& e : applying_) state_.Apply(e);
    applying_.clear();
    state_.UpdateAxes(unscaledDeltaTime);
    InputCapture::ForgetReleased(state_);
}

}  // namespace ks
