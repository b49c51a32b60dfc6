/*
 * Writes the current opacity to the material before lowering it, so the first tick shows the
 * starting `alpha`. Without a material the countdown still runs and the object is still destroyed.
 */
#include "menus/fade_off.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace kickstand {

void FadeOff::Update() {
    if (colorInicial) {
        if (ks::Handle<ks::MeshRenderer> r = GetComponent<ks::MeshRenderer>()) {
            if (r->sharedMaterial() != colorInicial) r->SetSharedMaterial(colorInicial);
        }
        // This changes the material object itself, so other renderers that share it turn black and
        // fade too.
        colorInicial->SetColor(ks::Color(0.0f, 0.0f, 0.0f, alpha));
    }
    alpha -= velocidadFade * ks::Time::deltaTime();
    if (alpha <= 0.0f) world().Destroy(gameObject());
}

}  // namespace kickstand
