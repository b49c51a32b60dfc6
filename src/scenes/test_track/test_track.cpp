#include "scenes/test_track/test_track.h"

#include <string>

#include "bike/bike_tuning.h"
#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/screen.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/speedometer/dial_textures.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/prefabs/bike_model.h"
#include "scenes/prefabs/bike_sound_and_skids.h"
#include "scenes/prefabs/bike_telemetry.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/ramp.h"
#include "scenes/prefabs/rider_model.h"
#include "scenes/prefabs/touch_controls.h"
#include "scenes/prefabs/touch_dial_clearance.h"
#include "scenes/prefabs/traffic_cone.h"
#include "scenes/test_track/esp_indicator.h"
#include "scenes/test_track/track_bounds.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"
#include "scenes/test_track/track_scenery.h"

namespace kickstand {

namespace {

controlHub& BuildHub(ks::World& world) {
    ks::GameObject& scenario = world.CreateObject("gameScenario");
    controlHub& hub = scenario.AddComponent<controlHub>();
    ks::GameObject& on = world.CreateObject("ESP_ON", &scenario.transform());
    EspIndicator& onLabel = on.AddComponent<EspIndicator>();
    onLabel.text = "ESP ON";
    onLabel.color = ks::Color(0.45f, 1.0f, 0.45f);
    ks::GameObject& off = world.CreateObject("ESP_OFF", &scenario.transform());
    EspIndicator& offLabel = off.AddComponent<EspIndicator>();
    offLabel.text = "ESP OFF";
    offLabel.color = ks::Color(1.0f, 0.75f, 0.3f);
    hub.ESPActivo = &on;
    hub.ESPINActivo = &off;
    // The aid starts on: a newcomer's first ride stays on both wheels; Z turns it off.
    hub.ESPMode = true;
    scenario.AddComponent<keyboardControls>();
    return hub;
}

void BuildChaseCamera(ks::World& world, const BikeRig& rig) {
    ks::GameObject& target = world.CreateObject("camera_target", &rig.root->transform());
    // Low on the bike, so the whole machine rides above the dials.
    target.transform().SetLocalPosition({0.0f, rig.frontWheel->transform().localPosition().y + 0.46f, 0.0f});

    ks::GameObject& around = world.CreateObject("AroundCamera");
    ks::Camera& aroundCamera = around.AddComponent<ks::Camera>();
    ks::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    const ks::Vector3 start = rig.root->transform().position();
    cam.transform().SetPositionAndRotation(start + ks::Vector3{0.0f, 0.7f, -4.5f},
                                           ks::Quaternion::Euler(10.0f, 0.0f, 0.0f));
    ks::Camera& camera = cam.AddComponent<ks::Camera>();
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 1400.0f;
    camSwitcher& chase = cam.AddComponent<camSwitcher>();
    chase.backCamera = &camera;
    chase.aroundCamera = &aroundCamera;
    chase.cameraTarget = &target.transform();
    chase.dist = 4.5f;
    chase.height = 1.0f;
}

DialFaces BuildDials(ks::World& world) {
    const SpeedometerTextures t = MakeSpeedometerTextures(SpeedometerFaceSize(ks::Screen::height()));
    MySpeedometer& dials = world.CreateObject("Speedometer").AddComponent<MySpeedometer>();
    dials.GUIDashboard = t.speedDial;
    dials.chronoTex = t.revCounter;
    dials.dashboardArrow = t.needle;
    auto size = [](const ks::Texture2D& texture) { return TextureSize{texture.width(), texture.height()}; };
    return {size(*t.speedDial), size(*t.revCounter), size(*t.needle)};
}

void BuildTouchOverlay(ks::World& world, const DialFaces& dials) {
    // The bike's own switch lights the brake lamps (the rear brake too), so the overlay gets none.
    TouchControlsOptions options;
    const TouchControls controls = BuildTouchControls(world, options);
    KeepTouchControlsOffDials(controls, dials);
}

void BuildObstacles(ks::World& world, const TrackGround& ground) {
    const TrackLayout& layout = ground.layout();
    auto rampMaterial = std::make_shared<ks::Material>("Lit");
    rampMaterial->SetColor(ks::Color(0.95f, 0.78f, 0.2f));
    rampMaterial->SetFloat("_Glossiness", 0.25f);
    int n = 0;
    for (const RampPlacement& r : layout.ramps) {
        const std::string name = "Ramp" + std::to_string(++n);
        const ks::Vector3 at =
            r.position + ks::Vector3{0.0f, ground.HeightAt(r.position.x, r.position.z), 0.0f};
        BuildRamp(world, name.c_str(), {r.width, r.height, r.length}, at, r.yaw, rampMaterial);
    }
    const ConeLook cone = MakeConeLook();
    for (int i = 0; i < layout.coneCount; ++i)
        BuildTrafficCone(world, cone, layout.firstCone + ks::Vector3{0.0f, 0.03f, layout.coneSpacing * i},
                         i + 1);
}

}  // namespace

void BuildTestTrack(ks::World& world) {
    const TrackLayout& layout = TestTrackLayout();
    const TrackGround ground(layout);
    BuildTrackAtmosphere(world);
    BuildGroundMesh(world, ground);
    BuildGroundCollider(world, ground);
    BuildTrackBounds(world, layout);
    BuildTrackSurfaces(world, ground);
    BuildTrackScenery(world, ground);
    BuildObstacles(world, ground);

    BuildHub(world);
    BikeRigOptions options;
    options.position = layout.start;
    const BikeRig rig = BuildBikeRig(world, LoadBikeTuning(), options);
    BuildBikeModel(world, rig);
    AddRider(world, rig);
    // Marks on the drawn road, above the kerbs too, not under them.
    SkidMarkLook marks;
    marks.lift = kRoadSurfaceLift + 0.01f;
    AddBikeSoundAndSkids(world, rig, marks);
    BuildChaseCamera(world, rig);
    BuildTouchOverlay(world, BuildDials(world));
    RecordBikeTelemetry(world, rig.bike);
}

void RegisterTestTrack(ks::SceneRegistry& scenes) {
    scenes.Register(kTestTrackScene, BuildTestTrack);
}

}  // namespace kickstand
