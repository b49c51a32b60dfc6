#pragma once
// Which kind of scene the player went to, kept for the whole run of the game: the first scene that
// holds one keeps its object across scene loads; a later one removes its own object.

#include "engine/core/behaviour.h"

namespace kickstand {

class EnQueEscena final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "EnQueEscena"; }

    /// 0 = menu, 1 = free ride, 2 = challenges. Nothing in the code reads it.
    int Scenes = 0;
    /// The instance that survives; empty until the first one is created (and after its world ends).
    static ks::Handle<EnQueEscena> Destruir;

    void SceneMenu() { Scenes = 0; }
    void SceneFree() { Scenes = 1; }
    void SceneChallenges() { Scenes = 2; }

    void Awake() override;
};

}  // namespace kickstand
