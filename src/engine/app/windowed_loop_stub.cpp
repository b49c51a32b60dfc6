#include "engine/app/windowed_loop.h"

#include "engine/core/log.h"

namespace ks {

// Stands in until the window layer lands.
bool RunWindowed(Application&) {
    Log::Warning("window: this build has no game window yet; running headless");
    return false;
}

}  // namespace ks
