#include "scenes/prefabs/ghost_bike.h"

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/bike_preview.h"
#include "scenes/prefabs/rider_model.h"

namespace kickstand {

GhostBike BuildGhostBike(ks::World& world, const BikeLook& look, const std::string& name, float opacity) {
    // Hooks wait until the physics and the behaviours are gone: the ghost never simulates, looks for
    // a control hub or registers a body.
    world.BeginCreationBatch();
    BikeRigOptions options;
    options.rootName = name;
    options.position = {0.0f, -200.0f, 0.0f};
    const BikeRig rig = BuildBikeRig(world, LoadBikeTuning(), options);
    BuildBikeModel(world, rig, look);
    const RiderRig seated = AddRider(world, rig);
    ks::GameObject& root = *rig.root;
    GhostBike ghost{&root, rig.bike->meshFrontWheel, rig.bike->meshRearWheel, {}};
    for (ks::Behaviour* b : root.GetComponentsInChildren<ks::Behaviour>(true)) {
        b->SetEnabled(false);
        world.Destroy(*b);
    }
    for (ks::Collider* c : root.GetComponentsInChildren<ks::Collider>(true)) {
        c->SetEnabled(false);
        world.Destroy(*c);
    }
    for (ks::WheelCollider* w : root.GetComponentsInChildren<ks::WheelCollider>(true)) {
        w->SetEnabled(false);
        world.Destroy(*w);
    }
    for (ks::Joint* j : root.GetComponentsInChildren<ks::Joint>(true)) world.Destroy(*j);
    for (ks::Rigidbody* body : root.GetComponentsInChildren<ks::Rigidbody>(true)) {
        body->SetEnabled(false);
        world.Destroy(*body);
    }
    // His own component needs a hub and a body; this one poses him from the recording instead.
    GhostBikeRider& rider = seated.rider->AddComponent<GhostBikeRider>();
    rider.animator = seated.animator;
    rider.rightGrip = seated.rightHandTarget;
    rider.leftGrip = seated.leftHandTarget;
    ghost.rider = &rider;
    for (ks::MeshRenderer* r : root.GetComponentsInChildren<ks::MeshRenderer>(true)) {
        if (opacity >= 1.0f) break;
        r->castShadows = false;
        ks::Material& m = r->material();
        ks::Color c = m.color();
        // Lighter than the bike it copies, so it reads as a ghost against the road.
        c = {0.55f + 0.45f * c.r, 0.6f + 0.4f * c.g, 0.65f + 0.35f * c.b, opacity};
        m.SetShader("Transparent");
        m.SetColor(c);
        m.SetFloat("_Lit", 1.0f);
    }
    SetLayerRecursively(root, ks::Layers::IgnoreRaycast);
    root.SetActive(false);
    world.EndCreationBatch();
    return ghost;
}

}  // namespace kickstand
