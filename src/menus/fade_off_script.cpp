/*
 * The button operation only arms the fade; Update then hands the flag and time to FadeStep, which
 * counts and ends it.
 */
#include "menus/fade_off_script.h"

#include "menus/fade_cover.h"

namespace kickstand {

void FadeOffScript::Awake() {
    RegisterOperation("Fade", &FadeOffScript::Fade);
    OffFade = AttachFadePlayer(FadeOffObj, FadeOff, "FadeOffScript");
}

void FadeOffScript::Fade(const std::string& /*ignored*/) {
    AnimationFade = 1;
    // Time left over from an earlier fade would end this one on its first step.
    tiempo = 0.0f;
}

void FadeOffScript::Update() {
    FadeStep(FadeOffObj, OffFade, AnimationFade, tiempo, kFadeLimit);
}

}  // namespace kickstand
