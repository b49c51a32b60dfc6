#include "scenes/game_scenes.h"

#include "engine/core/world.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/level/level_scene.h"
#include "scenes/showroom/showroom.h"
#include "scenes/test_track/test_track.h"
#include "scenes/touch_controls_scene/touch_controls_scene.h"
#include "scenes/widgets/widgets_scene.h"

namespace kickstand {

void RegisterGameScenes(ks::SceneRegistry& scenes) {
    // The menu is built later; until then it is empty and index 0 stays reserved for it.
    scenes.Register("Menu", [](ks::World&) {});
    scenes.Register("Demo", BuildDemoScene);
    ks::RegisterShowroomScene(scenes);
    scenes.Register("Widgets", ks::BuildWidgetsScene);
    scenes.Register("TouchControls", BuildTouchControlsScene);
    RegisterTestTrack(scenes);
    RegisterLevel(scenes);
}

}  // namespace kickstand
