/*
 * Keeps a single scene recorder alive across loads. Awake registers the operations, then either
 * claims the static handle or destroys its own object.
 */
#include "missions/enqueescena.h"

#include "engine/core/world.h"

namespace kickstand {

ks::Handle<EnQueEscena> EnQueEscena::Destruir;

void EnQueEscena::Awake() {
    RegisterOperation("SceneMenu", [this](const std::string&) { SceneMenu(); });
    RegisterOperation("SceneFree", [this](const std::string&) { SceneFree(); });
    RegisterOperation("SceneChallenges", [this](const std::string&) { SceneChallenges(); });
    if (!Destruir) {
        Destruir = this;
        ks::DontDestroyOnLoad(gameObject());
    } else if (Destruir.get() != this) {
        ks::Destroy(gameObject());
    }
}

}  // namespace kickstand
