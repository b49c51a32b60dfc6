#pragma once
// The back key in a riding scene: while it is held the pause panel shows and game time stops. Losing
// the window's focus pauses the same way; getting it back does not resume (the player presses Resume).

#include "engine/core/behaviour.h"

namespace kickstand {

class BackAndroidSceneCity final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BackAndroidSceneCity"; }

    /// The pause panel.
    ks::Handle<ks::GameObject> Pause;

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void PauseGame();
};

}  // namespace kickstand
