#include "engine/render/event_pump.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"
#include "engine/render/window.h"

namespace ks {

namespace {
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}
}  // namespace

void EventPump::Pump(World& world) {
    SDL_Event e;
    const float w = static_cast<float>(window_.drawableWidth()),
                h = static_cast<float>(window_.drawableHeight());
    // Mouse coordinates are in window points; the drawable may have more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.handle(), &ww, &wh);
    const float sx = w / static_cast<float>(std::max(ww, 1)), sy = h / static_cast<float>(std::max(wh, 1));
    auto mouse = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
    };
    while (SDL_PollEvent(&e)) {
        PlatformInputEvent out;
        switch (e.type) {
            case SDL_QUIT:
                world.Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    window_.RefreshSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetApplicationPaused(false);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) world.Quit();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                    window_.ToggleFullScreen();
                out.kind = e.type == SDL_KEYDOWN ? PlatformInputEvent::Kind::KeyDown
                                                 : PlatformInputEvent::Kind::KeyUp;
                out.key = KeyName(e.key.keysym.sym);
                out.repeat = e.key.repeat != 0;
                Send(out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers too
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? PlatformInputEvent::Kind::PointerDown
                                                         : PlatformInputEvent::Kind::PointerUp;
                out.button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                out.position = mouse(e.button.x, e.button.y);
                Send(out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.kind = PlatformInputEvent::Kind::PointerMove;
                out.position = mouse(e.motion.x, e.motion.y);
                Send(out);
                break;
            case SDL_MOUSEWHEEL:
                out.kind = PlatformInputEvent::Kind::Wheel;
                out.wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) out.wheel = out.wheel * -1.0f;
                Send(out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                out.kind = e.type == SDL_FINGERDOWN ? PlatformInputEvent::Kind::PointerDown
                           : e.type == SDL_FINGERUP ? PlatformInputEvent::Kind::PointerUp
                                                    : PlatformInputEvent::Kind::PointerMove;
                out.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
                out.position = {e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
                Send(out);
                break;
            default:
                break;
        }
    }
}

}  // namespace ks
