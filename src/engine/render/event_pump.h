#pragma once
// Reads the window's events: resizes, F11 for full screen, focus (application pause), closing
// (quit), files dropped on the window (DroppedFiles), and keys, mouse, wheel and each touch finger as
// input events for the input state.

#include <functional>

#include "engine/input/input_event.h"
#include "engine/render/game_controllers.h"

namespace ks {

class Window;
class World;

/// A point in window coordinates (from the top-left; SDL's mouse positions) as drawable pixels
/// from the bottom-left. On high-density screens the drawable has more pixels than the window
/// has coordinates.
Vector2 WindowPointToPixels(Vector2 point, Vector2 windowSize, Vector2 drawableSize);

class EventPump {
public:
    using InputSink = std::function<void(const InputEvent&)>;
    EventPump(Window& window, InputSink sink) : window_(window), sink_(std::move(sink)) {}

    /// Handles every waiting event now (before the frame, so its input is seen this frame).
    void Pump(World& world);

private:
    void Send(const InputEvent& e) {
        if (sink_) sink_(e);
    }
    Window& window_;
    InputSink sink_;
    GameControllers controllers_;
};

}  // namespace ks
