#pragma once
// A fade a button starts: the cover shows while "FadeOff" plays, for 0.72 s.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class FadeOffScript final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "FadeOffScript"; }

    ks::Handle<ks::GameObject> FadeOffObj;
    std::shared_ptr<const ks::AnimationClip> FadeOff;
    /// Added to FadeOffObj at creation.
    ks::Handle<ks::Animation> OffFade;
    /// 1 while the fade runs.
    int32_t AnimationFade = 0;
    /// Fade time counted (s).
    float tiempo = 0.0f;

    static constexpr float kFadeLimit = 0.72f;

    /// Button operation: starts the fade. The argument is ignored.
    void Fade(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
