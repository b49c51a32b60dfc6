/*
 * Each frame one day factor, the skybox's "_Blend" or 1 with no skybox, blends ambient colours,
 * intensity and fog together; at 0.5 the default fog density is 0.0105.
 */
#include "scenes/city/sky_atmosphere.h"

#include "engine/core/mathf.h"
#include "engine/render/render_settings.h"

namespace kickstand {

void SkyAtmosphere::Update() {
    ks::RenderSettings& rs = ks::RenderSettings::current();
    const float day = rs.skybox ? ks::Mathf::Clamp01(rs.skybox->GetFloat("_Blend", 1.0f)) : 1.0f;
    rs.ambientSkyColor = ks::Color::Lerp(nightSky, daySky, day);
    rs.ambientGroundColor = ks::Color::Lerp(nightGround, dayGround, day);
    rs.ambientIntensity = ks::Mathf::Lerp(nightAmbient, dayAmbient, day);
    rs.fogDensity = ks::Mathf::Lerp(nightFog, dayFog, day);
}

}  // namespace kickstand
