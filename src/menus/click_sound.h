#pragma once
// The click every button plays: one source, one clip, played from the start on each press.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class ClickSound final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ClickSound"; }

    ks::Handle<ks::AudioSource> fuente;
    ks::AudioClipPtr clip;

    /// Button operation; the argument is ignored.
    void Reproducir(const std::string& ignored);

    void Awake() override;
};

}  // namespace kickstand
