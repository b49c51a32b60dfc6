/*
 * Applies four on/off states to a lamp's effect objects, first from the stored flags at creation;
 * later SetLights calls leave those flags unchanged.
 */
#include "world/lights_control.h"

namespace kickstand {

void lightsControl::Awake() {
    SetLights(volumetricLightStatus, lightSourceStatus, lensFlareStatus, haloStatus);
}

void lightsControl::SetLights(bool volumetric, bool source, bool flare, bool haloOn) {
    if (!volumetricLight || !lightSource || !lensFlare || !halo) return;
    volumetricLight->SetActive(volumetric);
    lightSource->SetActive(source);
    lensFlare->SetActive(flare);
    halo->SetActive(haloOn);
}

}  // namespace kickstand
