#pragma once
// The day-night cycle: day at creation, a hold of `Interval` seconds, a fade to night over `FadeTime`,
// a hold, a fade back to day, and so on. It fades the sun, the sky's "_Blend" (1 day, 0 night) and the
// lit windows of the buildings' shared material, and switches the street lamps' light effects.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace ks {
class Light;
class Material;
class Texture2D;
}  // namespace ks

namespace kickstand {

class TimeTransition final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "TimeTransition"; }

    /// The buildings' shared material; its emission shows lit windows.
    std::shared_ptr<ks::Material> BuildingsMaterial;
    /// Put as "_EmissionMap" on the buildings' material at creation.
    std::shared_ptr<ks::Texture2D> EmissionTexture;
    /// Emission colour of the lit windows.
    ks::Color EmmisionOn = ks::Color::white();
    /// The sun.
    ks::Handle<ks::Light> mainLight;
    /// Sun intensity at night and by day.
    float minLightIntensity = 0.1f;
    float maxLightIntensity = 1.0f;
    /// Seconds one fade lasts, and between the end of one fade and the start of the next.
    float FadeTime = 10.0f;
    float Interval = 30.0f;
    /// The sky material ("_Blend").
    std::shared_ptr<ks::Material> sky;
    /// States the lamp groups get at the start of each day fade.
    bool VolumetricLight = true;
    bool halo = true;
    bool LightSource = true;
    bool lensFlare = true;
    /// Objects carrying lightsControl components.
    std::vector<ks::Handle<ks::GameObject>> LightControledObjects;
    /// Countdown to the next fade (s).
    float ct = 0.0f;
    /// Progress of the current fade, 0 … 1.
    float t = 0.0f;
    /// 1: fading towards night; -1: towards day.
    int x = 1;
    ks::Color EmmisionOff{0.0f, 0.0f, 0.0f, 1.0f};

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

    void Transition(float fadingTime);
    void setLights(bool a, bool b, bool c, bool d);
};

}  // namespace kickstand
