#pragma once
// A sound on an object that plays one of its clips, picked at random, whenever the object is hit.

#include <vector>

#include "engine/core/behaviour.h"

namespace ks {
class AudioSource;
}

namespace kickstand {

class defaultAudio final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "defaultAudio"; }

    static constexpr const char* kErrorPrefix = "Please add Audio Source or refer to manual for ... ";

    /// The sound picked last.
    int index = 0;
    std::vector<ks::Handle<ks::AudioSource>> audioEffects;

    /// Raises SoundPickError when there is nothing to play.
    void playAudio();
    void OnCollisionEnter(const ks::Collision& collision) override;
};

}  // namespace kickstand
