// Android's back button reaches the game as Escape, the back key every menu reads.

#include <SDL.h>
#include <gtest/gtest.h>

#include <variant>

#include "engine/render/event_pump.h"
#include "support/window_test.h"

namespace kickstand {
namespace {

class BackButton : public ks::test::WindowTest {};

TEST_F(BackButton, AcBackArrivesAsEscape) {
    // Without a window there is nothing to pump, so the test ends here with no checks made.
    if (!OpenWindow(320, 180, false)) return;
    std::vector<ks::InputEvent> received;
    ks::EventPump pump(*window, [&](const ks::InputEvent& e) { received.push_back(e); });
    // Opening a window brings events of its own. They are pumped and thrown away first, so that
    // only the two pushed below are counted.
    for (int i = 0; i < 5; ++i) SDL_PumpEvents();
    pump.Pump(world);
    received.clear();
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        // Everything but the type and the key symbol stays zero, so the translation has to go by
        // the symbol and not the scancode.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
    pump.Pump(world);
    const ks::Key escape = ks::Key::Named("Escape");
    int downs = 0, ups = 0;
    for (const ks::InputEvent& e : received) {
        // get_if gives null for other kinds of event, and the comparison adds 1 or 0.
        if (const auto* d = std::get_if<ks::KeyDown>(&e)) downs += d->key == escape;
        if (const auto* u = std::get_if<ks::KeyUp>(&e)) ups += u->key == escape;
    }
    // Exactly one of each: a key delivered twice would fail as well.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace kickstand
