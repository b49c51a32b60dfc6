/*
 * Drains SDL's event queue and turns what it finds into calls on the window and the world or into
 * input events for the sink. Mouse and finger positions become drawable pixels with the origin at
 * the bottom left, using sizes measured when a pump starts and again after a resize or a
 * full-screen toggle. Events are handled in queue order, so state changed by one, such as the
 * size, applies to those after it. Event types the switch does not name go to the controllers,
 * which share the same sink.
 */
#include "engine/render/event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/window.h"
#include "engine/render/window_devices.h"

namespace ks {

// With a window of 800 by 600 and a drawable of 1600 by 1200 both scales are 2, so the point (100,
// 50) becomes (200, 1100). The lower bound of 1 keeps a zero window size from dividing by zero.
Vector2 WindowPointToPixels(Vector2 point, Vector2 windowSize, Vector2 drawableSize) {
    const float sx = drawableSize.x / std::max(windowSize.x, 1.0f);
    const float sy = drawableSize.y / std::max(windowSize.y, 1.0f);
    return {point.x * sx, drawableSize.y - point.y * sy};
}

void EventPump::Pump(World& world) {
    SDL_Event e;
    float w = 0.0f, h = 0.0f;
    Vector2 windowSize;
    auto measure = [&] {
        w = static_cast<float>(window_.drawableWidth());
        h = static_cast<float>(window_.drawableHeight());
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.handle(), &ww, &wh);
        windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
    };
    measure();
    auto mouse = [&](int x, int y) {
        return WindowPointToPixels({static_cast<float>(x), static_cast<float>(y)}, windowSize, {w, h});
    };
    // SDL gives finger positions as fractions of the window, so the window size plays no part; a
    // finger a quarter of the way down a drawable 1200 high lands at y = 900.
    auto finger = [&](const SDL_TouchFingerEvent& f) { return Vector2{f.x * w, (1.0f - f.y) * h}; };
    // SDL's finger ids are 64 bits wide; keeping the low 31 makes an int that is never negative.
    auto fingerId = [](const SDL_TouchFingerEvent& f) { return static_cast<int>(f.fingerId & 0x7FFFFFFF); };
    // SDL counts left, middle, right as 1, 2, 3, while the input events use 0 for left, 1 for
    // right and 2 for middle. Further buttons move down by one: 4 becomes 3.
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : b - 1;
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                world.Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                        window_.MarkDamaged();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        window_.MarkDamaged();
                        window_.RefreshSize();
                        measure();  // pointer events after a resize use the new size
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Send(FocusLost{});
                        world.SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Send(FocusGained{});
                        world.SetApplicationPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        world.Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key repeats its key-down event; dropping the repeats also keeps a held
                // F11 from switching back and forth.
                if (e.key.repeat) break;
                // F11 is not used up here: it still goes on to the key lookup below.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                    window_.ToggleFullScreen();
                    measure();
                }
                // Android's back button ("AC Back") is the game's back key, Escape.
                const SDL_Keycode sym = e.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : e.key.keysym.sym;
                const std::optional<Key> key = Key::Find(SDL_GetKeyName(sym));
                if (!key) break;  // keys the game has no name for
                if (e.type == SDL_KEYDOWN) {
                    Send(KeyDown{*key});
                } else {
                    Send(KeyUp{*key});
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
                // The position goes first, so the button event applies where the click happened
                // even if no motion event came before it.
                Send(MouseMoved{mouse(e.button.x, e.button.y)});
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    Send(MouseButtonDown{button(e.button.button)});
                } else {
                    Send(MouseButtonUp{button(e.button.button)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Send(MouseMoved{mouse(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                Vector2 d{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                // Under natural scrolling SDL reports reversed amounts and marks them as flipped;
                // negating both axes restores the usual signs.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = d * -1.0f;
                Send(MouseWheel{d});
                break;
            }
            case SDL_FINGERDOWN:
                // A touch screen plugged in while the game runs speaks up with its first finger.
                if (SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT)
                    WindowDevices::ReportTouchScreen(true);
                Send(TouchDown{fingerId(e.tfinger), finger(e.tfinger)});
                break;
            case SDL_FINGERMOTION:
                Send(TouchMoved{fingerId(e.tfinger), finger(e.tfinger)});
                break;
            case SDL_FINGERUP:
                Send(TouchUp{fingerId(e.tfinger), finger(e.tfinger)});
                break;
            default:
                controllers_.Handle(e, sink_);
                break;
        }
    }
}

}  // namespace ks
