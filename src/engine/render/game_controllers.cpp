/*
 * Turns SDL controller events into the game's input events and keeps the list of open controllers.
 * Handle is the way in: an added device goes to Add, a removed one to Remove, and axis and button
 * events are matched to an open controller by instance id before they reach the sink. The list
 * also remembers which buttons are down, so that Remove can release them. If SDL's controller
 * subsystem does not start, the list stays empty.
 */
#include "engine/render/game_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace ks {

static_assert(SDL_CONTROLLER_AXIS_MAX == kGamepadAxisCount &&
                  SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger),
              "GamepadAxis follows SDL's axis order");

namespace {
// An empty sink only drops the event; Handle still keeps heldButtons up to date.
void Send(const GameControllers::InputSink& sink, const InputEvent& e) {
    if (sink) sink(e);
}
}  // namespace

GameControllers::GameControllers() {
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_)
        Log::Warning(std::string("controllers: SDL cannot start game controllers: ") + SDL_GetError());
}

GameControllers::~GameControllers() {
    // The handles are closed while the subsystem is still running. SDL counts starts and quits, so
    // a start that failed must not be matched by a quit.
    for (const Open& o : open_) SDL_GameControllerClose(o.controller);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// -32768 / 32767 lies just below -1, hence the clamp; 32767 gives exactly 1.
float GameControllers::AxisValue(int raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// The pointer goes stale as soon as Add or Remove changes open_, so it must not be kept.
GameControllers::Open* GameControllers::Find(int instanceId) {
    for (Open& o : open_)
        if (o.instanceId == instanceId) return &o;
    return nullptr;
}

// SDL's added event carries a device index, while its removed, axis and button events carry an
// instance id. The id is therefore looked up here and stored as the key.
void GameControllers::Add(int deviceIndex) {
    if (!available_ || !SDL_IsGameController(deviceIndex)) return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Find(id)) return;  // reported again (present at start and added)
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("controllers: cannot open controller ") + std::to_string(deviceIndex) +
                     ": " + SDL_GetError());
        return;
    }
    open_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c, 0});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("controllers: connected ") + (name ? name : "a controller"));
}

void GameControllers::Remove(int instanceId, const InputSink& sink) {
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.instanceId == instanceId; });
    if (it == open_.end()) return;
    // A controller pulled out mid-ride must not leave the throttle or a button held.
    // Releasing its buttons and centring its axes also lets go of the keys they stood in for.
    for (int b = 0; b < kGamepadButtonCount; ++b)
        if (it->heldButtons & (1u << b)) Send(sink, GamepadButtonUp{static_cast<GamepadButton>(b)});
    // No axis position is remembered, so each axis is sent as 0 whether it had moved or not.
    for (int a = 0; a < kGamepadAxisCount; ++a)
        Send(sink, GamepadAxisMoved{static_cast<GamepadAxis>(a), 0.0f});
    SDL_GameControllerClose(it->controller);
    open_.erase(it);
    Log::Info("controllers: disconnected");
}

bool GameControllers::Handle(const SDL_Event& e, const InputSink& sink) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which, sink);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Events from a controller that is not open, or from an unknown axis, count as handled
            // but send nothing.
            if (!Find(e.caxis.which) || e.caxis.axis >= kGamepadAxisCount) return true;
            const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
            // SDL's stick y points down; the game's points up. Triggers arrive as 0..32767.
            const bool flip = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
            const float value = AxisValue(e.caxis.value);
            Send(sink, GamepadAxisMoved{axis, flip ? -value : value});
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Open* o = Find(e.cbutton.which);
            if (!o || e.cbutton.button >= kGamepadButtonCount) return true;  // paddles, touchpads
            const auto button = static_cast<GamepadButton>(e.cbutton.button);
            // The range check above keeps this shift within the bits that Remove walks through.
            const unsigned bit = 1u << e.cbutton.button;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                o->heldButtons |= bit;
                Send(sink, GamepadButtonDown{button});
            } else {
                o->heldButtons &= ~bit;
                Send(sink, GamepadButtonUp{button});
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ks
