#pragma once
// A street lamp's light effects (cone, light, flare, halo), switched together.

#include "engine/core/behaviour.h"

namespace kickstand {

class lightsControl final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "lightsControl"; }

    ks::Handle<ks::GameObject> volumetricLight;
    ks::Handle<ks::GameObject> lightSource;
    ks::Handle<ks::GameObject> lensFlare;
    ks::Handle<ks::GameObject> halo;
    /// States given at creation.
    bool volumetricLightStatus = false;
    bool lightSourceStatus = false;
    bool lensFlareStatus = false;
    bool haloStatus = false;

    void Awake() override;
    /// Only when all four objects are set; otherwise none changes.
    void SetLights(bool volumetric, bool source, bool flare, bool haloOn);
};

}  // namespace kickstand
