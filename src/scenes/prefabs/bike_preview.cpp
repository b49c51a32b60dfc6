/*
 * Builds preview stages and the bikes that stand on them. A stage is a root holding a turntable,
 * two lights and a camera; the table carries its rim and deck round while the lights and the
 * camera stay still. A bike comes from the same rig and model builders as the riding one, has its
 * behaviours and physics disabled inside one creation batch, and is then set on the given parent.
 * Layers are assigned by walking a finished tree, so anything attached later needs its own pass.
 */
#include "scenes/prefabs/bike_preview.h"

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/showroom/showroom_behaviours.h"

namespace kickstand {

// Recurses over the hierarchy as it stands at the call; an object parented here afterwards keeps
// the layer it had.
void SetLayerRecursively(ks::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (ks::Transform* child : object.transform().children())
        SetLayerRecursively(child->gameObject(), layer);
}

PreviewStage BuildPreviewStage(ks::World& world, const PreviewStageOptions& o) {
    PreviewStage stage;
    ks::GameObject& root = world.CreateObject(o.name);
    root.transform().SetPosition(o.position);
    stage.root = &root;

    ks::GameObject& table = world.CreateObject("Turntable", &root.transform());
    table.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Cylinder(1.6f, 0.1f, 64),
                                         ks::LitMaterial(ks::Color(0.30f, 0.33f, 0.38f), 0.5f));
    ks::GameObject& rim = world.CreateObject("TurntableRim", &table.transform());
    rim.transform().SetLocalPosition({0.0f, -0.02f, 0.0f});
    rim.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Cylinder(1.68f, 0.08f, 64),
                                       ks::LitMaterial(ks::Color(0.96f, 0.55f, 0.16f), 0.6f));
    ks::GameObject& deck = world.CreateObject("Deck", &table.transform());
    // Half the table's 0.1 thickness above its centre, which puts the deck's origin on the top
    // face. The deck hangs from the table, so models under it turn along.
    deck.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    table.AddComponent<ks::Turntable>().speed = o.turnSpeed;
    stage.deck = &deck;

    // A warm key light from the front-left and a cool fill, for shape on every side as it turns.
    ks::GameObject& key = world.CreateObject("PreviewKeyLight", &root.transform());
    key.transform().SetLocalPosition({-2.0f, 3.0f, -2.5f});
    ks::Light& keyLight = key.AddComponent<ks::Light>();
    keyLight.type = ks::LightType::Point;
    keyLight.range = 9.0f;
    keyLight.intensity = 1.6f;
    ks::GameObject& fill = world.CreateObject("PreviewFillLight", &root.transform());
    fill.transform().SetLocalPosition({2.5f, 1.5f, 2.0f});
    ks::Light& fillLight = fill.AddComponent<ks::Light>();
    fillLight.type = ks::LightType::Point;
    fillLight.color = ks::Color(0.6f, 0.75f, 1.0f);
    fillLight.range = 8.0f;
    fillLight.intensity = 0.8f;

    ks::GameObject& cam = world.CreateObject(o.name + " Camera", &root.transform());
    // The extra 0.05 is the deck's own height, so the default 1.35 puts the camera 1.4 above the
    // root. LookAt takes a world point, hence the root's position is added to the 0.55 aim height.
    cam.transform().SetLocalPosition({0.0f, o.height + 0.05f, -o.distance});
    cam.transform().LookAt(root.transform().position() + ks::Vector3{0.0f, 0.55f, 0.0f});
    ks::Camera& camera = cam.AddComponent<ks::Camera>();
    camera.rect = o.viewport;
    camera.depth = 10.0f;
    camera.clearFlags = ks::CameraClearFlags::SolidColor;
    camera.backgroundColor = ks::Color(0.17f, 0.20f, 0.27f);
    // A single bit: layer 8 gives 1 << 8 = 256, so this camera draws nothing but preview objects.
    camera.cullingMask = 1u << kPreviewLayer;
    camera.fieldOfView = 34.0f;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 30.0f;
    stage.camera = &camera;
    SetLayerRecursively(root, kPreviewLayer);
    return stage;
}

ks::Handle<ks::GameObject> BuildBikePreview(ks::World& world, ks::Transform& parent, const BikeLook& look,
                                            const std::string& name) {
    // Hooks wait until the physics and the bike's own behaviours are switched off: a preview never
    // simulates, looks for a control hub or registers a body.
    world.BeginCreationBatch();
    const BikeTuning tuning = LoadBikeTuning();
    BikeRigOptions options;
    options.rootName = name;
    const BikeRig rig = BuildBikeRig(world, tuning, options);
    BuildBikeModel(world, rig, look);
    ks::GameObject& root = *rig.root;
    for (ks::Behaviour* b : root.GetComponentsInChildren<ks::Behaviour>(true)) b->SetEnabled(false);
    for (ks::Collider* c : root.GetComponentsInChildren<ks::Collider>(true)) c->SetEnabled(false);
    for (ks::WheelCollider* w : root.GetComponentsInChildren<ks::WheelCollider>(true)) w->SetEnabled(false);
    rig.body->SetEnabled(false);
    // The wheels' lowest point at rest sits on the parent's origin.
    const float axleBelowRoot = -(rig.rearWheel->transform().localPosition().y + rig.rearWheel->center.y -
                                  rig.rearWheel->suspensionDistance * 0.5f);
    // The lift cancels the rear axle's resting height, taken at half the suspension travel, and
    // adds the wheel's radius. With the axle 0.3 below the root and a radius of 0.35 it is 0.65,
    // so the tyre's lowest point lands at 0.65 - 0.3 - 0.35 = 0.
    root.transform().SetParent(&parent, false);
    root.transform().SetLocalPosition({0.0f, axleBelowRoot + rig.rearWheel->radius, 0.0f});
    // Three-quarters from the front towards the stage's camera, which looks along +z.
    root.transform().SetLocalRotation(ks::Quaternion::Euler(0.0f, 215.0f, 0.0f));
    // A stage's own layer pass covers only what existed when it was built, so the bike needs this
    // one or the preview camera would leave it out.
    SetLayerRecursively(root, kPreviewLayer);
    world.EndCreationBatch();
    return &root;
}

}  // namespace kickstand
