#pragma once
// Scene-wide look: ambient light, distance fog and the sky. Kept by the world (so headless runs
// have it too) and reset to the defaults when a scene unloads.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/engine_system.h"
#include "engine/render/material.h"

namespace ks {

class World;

class RenderSettings final : public EngineSystem {
public:
    RenderSettings();
    /// The settings of this world (created on first use).
    static RenderSettings& Of(World& world);
    /// Of the current world.
    static RenderSettings& current();

    /// Ambient light from above and from below (sRGB); surfaces blend them by their normal's y.
    Color ambientSkyColor{0.62f, 0.70f, 0.82f, 1.0f};
    Color ambientGroundColor{0.42f, 0.38f, 0.32f, 1.0f};
    float ambientIntensity = 0.55f;

    bool fog = true;
    /// Exponential-squared fog density (1/m): 0.004 hides detail at about 400 m.
    float fogDensity = 0.0045f;
    /// When true the fog takes the sky's colour in each direction, so far objects melt into it.
    bool fogFromSky = true;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};

    /// The "Sky" material: "_Blend" 1 = day, 0 = night; "_DayTopColor", "_DayHorizonColor",
    /// "_NightTopColor", "_NightHorizonColor", "_GroundColor", "_SunSize".
    std::shared_ptr<Material> skybox;

    /// Brightness before the display curve (1 = as lit).
    float exposure = 1.0f;

    /// Distance from the camera that the sun's shadow map covers (m).
    float shadowDistance = 60.0f;
    /// Shadow darkness: 0 = no shadow, 1 = only ambient light in shadow.
    float shadowStrength = 0.85f;

    /// The default sky material.
    static std::shared_ptr<Material> MakeDefaultSky();
    void Reset();

    void OnSceneUnloading(World&) override { Reset(); }
};

}  // namespace ks
