/*
 * Checks for a display before touching the log, so that skip leaves stderr as it was, while a
 * failed open turns it back on here.
 */
#include "bench_window.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace bench {

std::shared_ptr<ks::Window> OpenBenchWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb (DISPLAY=:N)");
        return nullptr;
    }
    ks::Log::SetStderrEnabled(false);
    ks::WindowSettings settings;
    settings.hidden = true;
    // With vsync on, frame times would include waiting for the display.
    settings.vsync = false;
    std::shared_ptr<ks::Window> window = ks::Window::Open(settings);
    if (!window) {
        ks::Log::SetStderrEnabled(true);
        state.SkipWithError("no GL 3.3 window");
    }
    return window;
}

}  // namespace bench
