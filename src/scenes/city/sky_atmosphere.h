#pragma once
// Ambient light and fog that follow the sky's "_Blend" (1 day, 0 night) as the day-night cycle
// fades it, so the streets darken with the sky.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace kickstand {

class SkyAtmosphere final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "SkyAtmosphere"; }

    ks::Color daySky{0.64f, 0.72f, 0.86f}, nightSky{0.1f, 0.12f, 0.22f};
    ks::Color dayGround{0.5f, 0.46f, 0.4f}, nightGround{0.05f, 0.05f, 0.08f};
    float dayAmbient = 0.6f, nightAmbient = 0.35f;
    /// Fog density by day and by night (1/m): the night closes in.
    float dayFog = 0.009f, nightFog = 0.012f;

    void Update() override;
};

}  // namespace kickstand
