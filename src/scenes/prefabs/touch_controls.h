#pragma once
// The on-screen riding controls as one overlay: the joystick (steering and the rider's weight)
// under the left thumb; throttle, full throttle, front and rear brake under the right; restart,
// full restart, ESP and reverse smaller along the top right. They write the hub on "gameScenario"
// and work with the mouse as well as fingers.
//
// They show on a touch screen, from the first touch on, when the saved setting "touch_controls" is
// 1, or with --touch-controls; the options can force them either way.

#include "bike/touch/acelera_frena.h"
#include "bike/touch/axis_touch_button.h"
#include "bike/touch/my2_controls.h"
#include "bike/touch/touch_overlay.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"

namespace kickstand {

/// The saved setting: 1 shows the overlay always; absent or 0 leaves it to the screen.
inline constexpr std::string_view kTouchControlsKey = keys::kTouchControls;

enum class TouchControlsShow {
    /// A touch screen, the setting, the command line, or the first touch.
    Automatic,
    Always,
    Never,
};

struct TouchControlsOptions {
    TouchControlsShow show = TouchControlsShow::Automatic;
    /// The bike's brake lights, lit while it brakes (whichever control brakes); may be empty.
    ks::Handle<ks::GameObject> brakeLight;
    ks::Handle<ks::GameObject> brakeLight2;
    /// Puts the ESP button's two lamps on the hub as its indicators when it has none of its own.
    bool espLampsOnHub = true;
};

/// What was built, for the scene to wire and for tests.
struct TouchControls {
    /// Always active: the overlay's runner and the brake-light switch.
    ks::Handle<ks::GameObject> root;
    /// The canvas that is shown or hidden.
    ks::Handle<ks::GameObject> canvas;
    ks::Handle<TouchOverlay> overlay;
    ks::Handle<AceleraFrena> pad;
    ks::Handle<My2Controls> joystick;
    ks::Handle<AxisTouchButton> brakeLights;
    ks::Handle<ks::GameObject> espOnLamp;
    ks::Handle<ks::GameObject> espOffLamp;
};

/// Builds the overlay into the world's scene being built.
TouchControls BuildTouchControls(ks::World& world, const TouchControlsOptions& options = {});

}  // namespace kickstand
