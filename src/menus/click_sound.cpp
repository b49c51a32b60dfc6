/*
 * Hands the clip to the source once at creation, then plays it whenever the registered operation
 * is called.
 */
#include "menus/click_sound.h"

namespace kickstand {

void ClickSound::Awake() {
    RegisterOperation("Reproducir", &ClickSound::Reproducir);
    if (fuente) fuente->clip = clip;
}

void ClickSound::Reproducir(const std::string& /*ignored*/) {
    // A source that is unset, disabled or on an inactive object is skipped silently.
    if (fuente && fuente->isActiveAndEnabled()) fuente->Play();
}

}  // namespace kickstand
