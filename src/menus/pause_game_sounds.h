#pragma once
// While game time stands still (time scale 0) the game's sounds hold where they are; the interface's
// clicks go on. Sounds resume where they were when time runs again.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class PauseGameSounds final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PauseGameSounds"; }

    /// Sources that keep playing in a pause (the clicks).
    std::vector<ks::Handle<ks::AudioSource>> interfaceSounds;

    bool holding() const { return holding_; }

    void Update() override;
    void OnDestroy() override;

private:
    bool Exempt(const ks::AudioSource& s) const;
    void Release();
    bool holding_ = false;
    std::vector<ks::Handle<ks::AudioSource>> held_;
};

}  // namespace kickstand
