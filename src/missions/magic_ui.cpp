/*
 * Registers one button operation that hands its argument to the scene manager as the scene name.
 */
#include "missions/magic_ui.h"

#include "engine/core/world.h"

namespace kickstand {

void MagicUI::Awake() {
    RegisterOperation("CargarScena", &MagicUI::CargarScena);
}

void MagicUI::CargarScena(const std::string& sceneName) {
    ks::SceneManager::LoadScene(sceneName);
}

}  // namespace kickstand
