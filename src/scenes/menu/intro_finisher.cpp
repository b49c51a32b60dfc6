/*
 * Polls the intro's time and disables both components after the reveal.
 */
#include "scenes/menu/intro_finisher.h"

namespace kickstand {

void IntroFinisher::Update() {
    if (!intro || intro->time < AnimationCameraMenu::kRevealDelay) return;
    intro->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace kickstand
