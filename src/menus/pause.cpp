/*
 * Registers two button operations that set the global time scale to 0 or 1, without remembering
 * any earlier scale.
 */
#include "menus/pause.h"

#include "engine/core/time.h"

namespace kickstand {

void Pause::Awake() {
    RegisterOperation("PauseOn", &Pause::PauseOn);
    RegisterOperation("PauseOff", &Pause::PauseOff);
}

void Pause::PauseOn(const std::string& /*ignored*/) {
    ks::Time::SetTimeScale(0.0f);
}

void Pause::PauseOff(const std::string& /*ignored*/) {
    ks::Time::SetTimeScale(1.0f);
}

}  // namespace kickstand
