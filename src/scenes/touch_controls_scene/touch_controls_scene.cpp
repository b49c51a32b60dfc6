/*
 * Builds a scene for the touch controls: the showroom as a backdrop, an object with a controlHub,
 * then the controls themselves, set to show always.
 */
#include "scenes/touch_controls_scene/touch_controls_scene.h"

#include "bike/control_hub.h"
#include "scenes/prefabs/touch_controls.h"
#include "scenes/showroom/showroom.h"

namespace kickstand {

void BuildTouchControlsScene(ks::World& world) {
    // Comes first, so that the dial exists when Find looks for it.
    ks::BuildShowroom(world);
    // The Showroom's dial sits where the right thumb rides.
    if (ks::Handle<ks::GameObject> dial = world.Find("Overlay")) dial->SetActive(false);
    world.CreateObject("gameScenario").AddComponent<controlHub>();
    TouchControlsOptions options;
    options.show = TouchControlsShow::Always;
    BuildTouchControls(world, options);
}

}  // namespace kickstand
