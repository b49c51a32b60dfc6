#include "scenes/level/level_bikes.h"

#include "bike/bike_initial_position.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "missions/level_hub_mirror.h"
#include "rider/cameras/cam_switcher.h"

namespace kickstand {

void LevelBikes::Ride(int k) {
    for (int i = 0; i < 4; ++i) {
        const bool on = i == k;
        moto[i]->SetActive(on);
        cam[i]->SetActive(on);
        for (ks::Handle<ks::GameObject>& o : companions[i]) o->SetActive(on);
        // The riding pair's chase camera shows its around camera when it wants it; the others' stay off.
        if (!on) aroundCameras[i]->SetActive(false);
    }
}

LevelBikes BuildLevelBikes(ks::World& world, ks::Vector3 position, bool controls) {
    LevelBikes bikes;
    for (int k = 0; k < 4; ++k) {
        BikeSetupOptions o;
        o.position = position;
        o.setUp = k == 3 ? BikeSetUp::Second : BikeSetUp::First;
        // Bikes 1 and 2 share bike 0's hub; bike 3 has its own, written only by the mirror.
        o.buildHub = k == 0 || k == 3;
        o.keyboardControls = controls && k == 0;
        o.touchOverlay = controls && k == 0;
        // One pair of dials reads the first set-up's speed for bikes 0-2; bike 3 draws its own read-out.
        o.dials = k == 0;
        o.telemetry = k == 0;
        if (k == 3) {
            // Built before bike 3, so it ticks before it.
            ks::GameObject& mirror = world.CreateObject("HubMirror");
            mirror.AddComponent<LevelHubMirror>();
            bikes.companions[3].push_back(&mirror);
        }
        BikeSetup setup = BuildBikeSetup(world, o);
        if (k == 0) bikes.hub = setup.hub;
        if (k == 3) {
            bikes.setups[3].hub = setup.hub;
            bikes.companions[3].push_back(&setup.hub->gameObject());
            bikes.companions[3].front()->GetComponent<LevelHubMirror>()->target = setup.hub;
        }
        bikes.aroundCameras[k] = &setup.chase->aroundCamera->gameObject();
        // Remembers the pose the level set-up gives the bike (it wakes after the set-up), for Retry.
        setup.rig.root->AddComponent<BikeInitialPosition>();
        bikes.moto[k] = setup.rig.root;
        bikes.cam[k] = setup.cameraObject;
        bikes.setups[k] = std::move(setup);
    }
    bikes.companions[3].front()->GetComponent<LevelHubMirror>()->source = bikes.hub;
    bikes.Ride(0);
    return bikes;
}

}  // namespace kickstand
