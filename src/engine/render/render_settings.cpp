/*
 * Builds the scene-wide look and restores it: the settings live as a system of their world, start
 * with a newly made sky material, and go back to a whole new default set on Reset.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"

namespace ks {

RenderSettings::RenderSettings() : skybox(MakeDefaultSky()) {}

RenderSettings& RenderSettings::Of(World& world) {
    return world.System<RenderSettings>();
}

RenderSettings& RenderSettings::current() {
    return Of(World::current());
}

std::shared_ptr<Material> RenderSettings::MakeDefaultSky() {
    auto sky = std::make_shared<Material>("Sky");
    sky->name = "Sky";
    sky->SetFloat("_Blend", 1.0f);
    sky->SetColor("_DayTopColor", Color(0.25f, 0.47f, 0.80f));
    sky->SetColor("_DayHorizonColor", Color(0.86f, 0.86f, 0.82f));
    sky->SetColor("_NightTopColor", Color(0.02f, 0.03f, 0.08f));
    sky->SetColor("_NightHorizonColor", Color(0.10f, 0.12f, 0.22f));
    sky->SetColor("_GroundColor", Color(0.42f, 0.44f, 0.42f));
    sky->SetFloat("_SunSize", 0.03f);
    return sky;
}

// Assigning a new object replaces the sky pointer too; a holder of the old material keeps one that
// the settings no longer use.
void RenderSettings::Reset() {
    RenderSettings fresh;
    *this = fresh;
}

}  // namespace ks
