/*
 * Builds two meshes from stretched unit shapes, a flattened sphere and a thin box, and hangs each
 * as its own renderer object under the model's steering transform. Both go on the layer that
 * raycasts ignore. A model without steering gets nothing.
 */
#include "scenes/prefabs/bike_motocross_dress.h"

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/mesh_kit.h"

namespace kickstand {

void DressMotocross(ks::World& world, const BikeModel& model, const BikeLook& look) {
    ks::GameObject* steering = model.steering.get();
    if (!steering) return;
    // Radius 0.5 makes the sphere one unit across, so the scale below reads as the finished size:
    // 0.17 wide, 0.035 thick, 0.62 long. Being static, both source meshes are reused by later
    // calls.
    static const auto sphere = ks::MeshBuilder::Sphere(0.5f, 20, 10);
    static const auto box = ks::MeshBuilder::Box();
    MeshKit fender;
    fender.Add(*sphere, {0.0f, -0.27f, 0.12f}, ks::Quaternion::Euler(-10.0f, 0.0f, 0.0f),
               {0.17f, 0.035f, 0.62f});
    ks::GameObject& high = world.CreateObject("mx_fender", &steering->transform());
    high.SetLayer(ks::Layers::IgnoreRaycast);
    high.AddComponent<ks::MeshRenderer>(fender.Build("mx_fender"), ks::LitMaterial(look.paint, 0.75f));

    MeshKit plate;
    plate.Add(*box, {0.0f, -0.06f, 0.2f}, ks::Quaternion::Euler(-20.0f, 0.0f, 0.0f), {0.3f, 0.24f, 0.02f});
    ks::GameObject& front = world.CreateObject("mx_number_plate", &steering->transform());
    front.SetLayer(ks::Layers::IgnoreRaycast);
    front.AddComponent<ks::MeshRenderer>(plate.Build("mx_number_plate"), ks::LitMaterial(look.accent, 0.5f));
}

}  // namespace kickstand
