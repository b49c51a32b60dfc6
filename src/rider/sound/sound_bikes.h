#pragma once
// The level's master volume from the saved sound setting: "SoundINT" 0 (or absent) plays at 0.8,
// 1 mutes. Read once at creation, so a change reaches the next scene that carries it.

#include "engine/core/behaviour.h"

namespace kickstand {

class SoundBikes final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "SoundBikes"; }

    /// The saved sound setting: 0 sound on, 1 sound off; other values leave the volume alone.
    int SoundINT = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
