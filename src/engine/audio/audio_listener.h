#pragma once
// The ears of the game: 3D sounds are heard from this object's pose. The master volume lives here.

#include "engine/core/component.h"

namespace ks {

class AudioSystem;

class AudioListener final : public Component {
public:
    /// Master volume of every sound (linear, 0 silent … 1 full), process-wide as the game sets it.
    static float volume();
    /// Values outside [0, 1] are clamped; NaN reads as 0.
    static void SetVolume(float volume);
    /// The player's own gain (the options' volume slider), multiplied into the master volume the game
    /// sets; clamped to [0, 1] like it.
    static float playerGain();
    static void SetPlayerGain(float gain);

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* system_ = nullptr;
};

}  // namespace ks
