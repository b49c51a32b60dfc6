#pragma once
// The sound switch: "SoundINT" 0 on (the default), 1 off. It shows the matching indicator, switches
// the menu's sound object, and saves a choice 0.1 s after the press. ON and OFF also set the game's
// master volume (0.8 and 0), so sound turned on after a muted ride is heard at once.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

/// The master volume the game uses with sound on.
inline constexpr float kSoundOnVolume = 0.8f;

class ONandOFFSound final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ONandOFFSound"; }

    /// 0 on, 1 off.
    int32_t SoundINT = 0;
    /// 1 while a save is pending.
    int32_t StartINT = 0;
    float SoundFloat = 0.0f;
    /// The on and off indicators.
    ks::Handle<ks::GameObject> YES, NO;
    /// What plays the menu's sound (its music, and the click sources under it).
    ks::Handle<ks::GameObject> SoundObject;

    static constexpr float kSaveDelay = 0.1f;

    /// Sound-on and sound-off buttons; the argument is ignored.
    void ON(const std::string& ignored);
    void OFF(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
