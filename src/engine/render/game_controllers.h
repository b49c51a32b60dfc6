#pragma once
// Game controllers through SDL's game-controller layer, plugged in and out while the game runs:
// a controller is opened when SDL reports it added (also those present at start) and closed when
// it is removed, releasing whatever it held. Its sticks, triggers and buttons become input events.

#include <functional>
#include <vector>

#include "engine/input/input_event.h"

union SDL_Event;
struct _SDL_GameController;

namespace ks {

class GameControllers {
public:
    using InputSink = std::function<void(const InputEvent&)>;

    /// Starts SDL's controller layer; without it (logged once) no controller is ever opened.
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    /// Handles a controller event; false for events of other kinds (left to the caller).
    bool Handle(const SDL_Event& event, const InputSink& sink);
    /// Controllers open now.
    int count() const { return static_cast<int>(open_.size()); }
    bool available() const { return available_; }

    /// An axis' raw SDL value (-32768..32767; triggers 0..32767) as -1..1.
    static float AxisValue(int raw);

private:
    struct Open {
        int instanceId;
        _SDL_GameController* controller;
        unsigned heldButtons = 0;  // bit per GamepadButton
    };
    void Add(int deviceIndex);
    void Remove(int instanceId, const InputSink& sink);
    Open* Find(int instanceId);

    std::vector<Open> open_;
    bool available_ = false;
};

}  // namespace ks
