#pragma once
// The short cover both the menu and a fade button show over a view change: a cover object with a clip
// player that plays "FadeOff" while the fade runs, and is switched off once its time is up.

#include <cstdint>
#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"

namespace kickstand {

/// The clip's float track property that sets the cover's opacity.
inline constexpr const char* kFadeAlphaProperty = "alpha";

/// Adds a clip player to the cover, registers the clip as "FadeOff", and lets the clip's "alpha" values
/// set the opacity of the cover's canvas group (or image). Logs and returns empty without a cover.
ks::Handle<ks::Animation> AttachFadePlayer(const ks::Handle<ks::GameObject>& cover,
                                           const std::shared_ptr<const ks::AnimationClip>& clip,
                                           std::string_view owner);

/// One fade step: while the fade runs the cover shows, "FadeOff" plays and the time counts; at the
/// limit the fade stops and the cover goes (checked on every step, running or not).
void FadeStep(const ks::Handle<ks::GameObject>& cover, const ks::Handle<ks::Animation>& player,
              int32_t& animationFade, float& tiempo, float limit);

/// A fade clip for the scenes: the cover from opaque to clear over `seconds`.
std::shared_ptr<ks::AnimationClip> MakeFadeClip(float seconds);

}  // namespace kickstand
