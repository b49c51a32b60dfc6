#pragma once
// One riding set-up, as every riding scene builds it: the control hub with its ESP lamps and keyboard
// controls, the bike with its model, rider, engine sound and skid marks, the chase camera, the dials,
// the touch overlay kept clear of them, and the bike's telemetry. A level with a second set-up builds it
// again with `setUp` Second (hub "gameScenario1", bike "rigid_bike1").

#include <optional>
#include <string>

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "bike/control_hub.h"
#include "engine/core/handle.h"
#include "rider/skid_marks/skid_mark_decal.h"
#include "scenes/prefabs/bike_model.h"
#include "scenes/prefabs/rider_model.h"
#include "scenes/prefabs/touch_controls.h"
#include "scenes/prefabs/touch_dial_clearance.h"

namespace ks {
class Camera;
class GameObject;
class World;
}  // namespace ks

namespace kickstand {

class camSwitcher;

struct BikeSetupOptions {
    BikeSetUp setUp = BikeSetUp::First;
    /// The bike root's name; empty: "rigid_bike" for the first set-up, "rigid_bike1" for the second.
    std::string rootName;
    /// Where the bike's root stands and how it faces.
    ks::Vector3 position{0.0f, 1.0f, -11.0f};
    ks::Quaternion rotation = ks::Quaternion::identity();
    /// The tuning; empty: data/bike/bike.json.
    std::optional<BikeTuning> tuning;
    /// The paint and dress; empty: the model's own.
    std::optional<BikeLook> look;
    /// The stability aid starts on, so a newcomer's first ride stays on both wheels; Z turns it off.
    bool espStartsOn = true;
    /// Builds the set-up's control hub; false when the scene already holds it (a level's further bikes
    /// on one set-up share its hub, found by name when they start).
    bool buildHub = true;
    /// Keyboard controls on the hub (a level's second set-up is fed by a hub mirror instead).
    bool keyboardControls = true;
    /// The on-screen controls, kept off the dials.
    bool touchOverlay = true;
    /// The speed dial and rev counter.
    bool dials = true;
    /// Records the bike when the run asked for `--telemetry` (one bike per run).
    bool telemetry = true;
    /// The chase camera's object name and tag.
    std::string cameraName = "Main Camera";
    std::string cameraTag = "MainCamera";
    /// How far the camera's view reaches (m).
    float cameraFarClip = 1400.0f;
    /// Where skid marks lie above the ground they hit.
    SkidMarkLook skidMarks;
};

/// What was built, for the scene to wire further.
struct BikeSetup {
    /// Empty when the options left the hub out.
    ks::Handle<controlHub> hub;
    BikeRig rig;
    RiderRig rider;
    ks::Handle<ks::GameObject> cameraObject;
    ks::Handle<ks::Camera> camera;
    ks::Handle<camSwitcher> chase;
    /// Empty when the options left the dials out.
    std::optional<DialFaces> dials;
    /// Empty handles when the options left the overlay out.
    TouchControls touch;
};

BikeSetup BuildBikeSetup(ks::World& world, const BikeSetupOptions& options = {});

}  // namespace kickstand
