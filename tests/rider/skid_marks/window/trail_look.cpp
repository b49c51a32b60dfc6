// The look half of the trail scene.

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "trail_ride.h"

namespace kickstand::test {

// Builds the visible side of the trail scene, a lit and textured ground plane with a sun and a
// camera, and later aims that camera at the trail. The two functions are linked only by the object
// name "Main Camera", so the scene must be built before the trail is framed. The plane made here
// is only drawn; the wheels need a separate collider.
void BuildTrailLook(ks::World& w) {
    ks::RenderSettings& rs = ks::RenderSettings::Of(w);
    rs.ambientIntensity = 0.7f;
    auto tarmac = std::make_shared<ks::Material>("Lit");
    tarmac->SetColor(ks::Color(1.0f, 0.98f, 0.95f));
    tarmac->SetMainTexture(ks::ProceduralTextures::Asphalt(256, false));
    tarmac->mainTextureScale = {40.0f, 40.0f};
    ks::GameObject& ground = w.CreateObject("Tarmac");
    ground.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Plane({120.0f, 120.0f}), tarmac);

    ks::GameObject& sun = w.CreateObject("Sun");
    sun.transform().SetEulerAngles({55.0f, 30.0f, 0.0f});
    ks::Light& light = sun.AddComponent<ks::Light>();
    light.color = ks::Color(1.0f, 0.9f, 0.75f);
    light.intensity = 1.8f;

    ks::GameObject& cam = w.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    ks::Camera& camera = cam.AddComponent<ks::Camera>();
    camera.fieldOfView = 45.0f;
}

void FrameTrail(ks::World& w, ks::Vector3 trailCentre) {
    ks::Transform& cam = w.Find("Main Camera")->transform();
    // About 3.6 away along the ground and 2.6 up, which looks down at roughly 36 degrees.
    cam.SetPosition(trailCentre + ks::Vector3{-2.2f, 2.6f, -2.8f});
    // Comes after the move, since the direction depends on where the camera stands.
    cam.LookAt(trailCentre);
}

}  // namespace kickstand::test
