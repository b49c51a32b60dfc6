/*
 * Registers the button operation LoadScence, which loads scene 0 whatever argument the button
 * passes.
 */
#include "menus/return_home.h"

#include "engine/core/world.h"

namespace kickstand {

void ReturnHome::Awake() {
    RegisterOperation("LoadScence", &ReturnHome::LoadScence);
}

void ReturnHome::LoadScence(const std::string& /*ignored*/) {
    ks::SceneManager::LoadScene(0);
}

}  // namespace kickstand
