/*
 * Assembles one complete riding set-up from the other builders and hands back handles to its
 * parts. The hub comes first, then the rig, which the model, rider, sound, camera and telemetry
 * steps all take as input. The optional parts follow: the dials report their face sizes, and the
 * touch overlay is then arranged around them. What the options leave out stays empty in the
 * result, so callers must test those members before use.
 */
#include "scenes/prefabs/bike_setup.h"

#include "bike/keyboard_controls.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/speedometer/dial_textures.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/prefabs/bike_model.h"
#include "scenes/prefabs/bike_sound_and_skids.h"
#include "scenes/prefabs/bike_telemetry.h"
#include "scenes/prefabs/esp_indicator.h"

namespace kickstand {

namespace {

// Both ESP labels are children of the hub's object, and the hub keeps a reference to each, one for
// the aid being on and one for it being off. The keyboard controls sit on the same object as the
// hub.
ks::Handle<controlHub> BuildHub(ks::World& world, const BikeSetupOptions& options) {
    const BikeVariant& variant = options.setUp == BikeSetUp::First ? kFirstBike : kSecondBike;
    ks::GameObject& scenario = world.CreateObject(std::string(variant.hubObject));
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
    hub.ESPMode = options.espStartsOn;
    if (options.keyboardControls) scenario.AddComponent<keyboardControls>();
    return &hub;
}

// The switcher gets two cameras on separate objects and a target that is a child of the bike's
// root, so the aim point moves with the bike while the cameras themselves are not parented to it.
void BuildChaseCamera(ks::World& world, const BikeRig& rig, const BikeSetupOptions& options,
                      BikeSetup& setup) {
    ks::GameObject& target = world.CreateObject("camera_target", &rig.root->transform());
    // Low on the bike, so the whole machine rides above the dials.
    target.transform().SetLocalPosition({0.0f, rig.frontWheel->transform().localPosition().y + 0.46f, 0.0f});

    ks::GameObject& around = world.CreateObject("AroundCamera");
    ks::Camera& aroundCamera = around.AddComponent<ks::Camera>();
    ks::GameObject& cam = world.CreateObject(options.cameraName);
    if (!options.cameraTag.empty()) cam.SetTag(options.cameraTag);
    const ks::Vector3 start = rig.root->transform().position();
    const ks::Quaternion heading = options.rotation;
    // The offset is turned by the bike's heading, so the camera starts behind it whichever way it
    // faces: a yaw of 90 degrees turns (0, 0.7, -4.5) into (-4.5, 0.7, 0). The 4.5 matches the
    // chase distance set below, so keep the two together.
    cam.transform().SetPositionAndRotation(start + heading * ks::Vector3{0.0f, 0.7f, -4.5f},
                                           heading * ks::Quaternion::Euler(10.0f, 0.0f, 0.0f));
    ks::Camera& camera = cam.AddComponent<ks::Camera>();
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = options.cameraFarClip;
    camSwitcher& chase = cam.AddComponent<camSwitcher>();
    chase.backCamera = &camera;
    chase.aroundCamera = &aroundCamera;
    chase.cameraTarget = &target.transform();
    chase.dist = 4.5f;
    chase.height = 1.0f;
    setup.cameraObject = &cam;
    setup.camera = &camera;
    setup.chase = &chase;
}

// The face size is chosen from the screen height at this moment. The returned pixel sizes are
// those of the textures really made, which the touch layout needs to keep clear of them.
DialFaces BuildDials(ks::World& world) {
    const SpeedometerTextures t = MakeSpeedometerTextures(SpeedometerFaceSize(ks::Screen::height()));
    MySpeedometer& dials = world.CreateObject("Speedometer").AddComponent<MySpeedometer>();
    dials.GUIDashboard = t.speedDial;
    dials.chronoTex = t.revCounter;
    dials.dashboardArrow = t.needle;
    auto size = [](const ks::Texture2D& texture) { return TextureSize{texture.width(), texture.height()}; };
    return {size(*t.speedDial), size(*t.revCounter), size(*t.needle)};
}

}  // namespace

BikeSetup BuildBikeSetup(ks::World& world, const BikeSetupOptions& options) {
    BikeSetup setup;
    if (options.buildHub) setup.hub = BuildHub(world, options);

    BikeRigOptions rigOptions;
    rigOptions.setUp = options.setUp;
    // An explicit name wins; otherwise the name follows the set-up, so two set-ups in one level
    // get different roots.
    rigOptions.rootName = !options.rootName.empty()           ? options.rootName
                          : options.setUp == BikeSetUp::First ? "rigid_bike"
                                                              : "rigid_bike1";
    rigOptions.position = options.position;
    rigOptions.rotation = options.rotation;
    // The tuning is loaded only when the options carry none.
    setup.rig = BuildBikeRig(world, options.tuning ? *options.tuning : LoadBikeTuning(), rigOptions);
    BuildBikeModel(world, setup.rig, options.look.value_or(BikeLook{}));
    setup.rider = AddRider(world, setup.rig);
    AddBikeSoundAndSkids(world, setup.rig, options.skidMarks);
    BuildChaseCamera(world, setup.rig, options, setup);

    if (options.dials) setup.dials = BuildDials(world);
    if (options.touchOverlay) {
        // The bike's own switch lights the brake lamps (the rear brake too), so the overlay gets none.
        setup.touch = BuildTouchControls(world, TouchControlsOptions{});
        // Needs the sizes from BuildDials, so the dials must be built before the overlay; without
        // dials the overlay keeps its default layout.
        if (setup.dials) KeepTouchControlsOffDials(setup.touch, *setup.dials);
    }
    if (options.telemetry) RecordBikeTelemetry(world, setup.rig.bike);
    return setup;
}

}  // namespace kickstand
