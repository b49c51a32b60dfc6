#include "scenes/game_scenes.h"

#include "engine/core/world.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/showroom/showroom.h"
#include "scenes/test_track/test_track.h"
#include "scenes/touch_controls_scene/touch_controls_scene.h"
#include "scenes/widgets/widgets_scene.h"

namespace kickstand {

void RegisterGameScenes(ks::SceneRegistry& scenes) {
    scenes.Register(kMenuScene, BuildMenuScene);
    scenes.Register("Demo", BuildDemoScene);
    ks::RegisterShowroomScene(scenes);
    scenes.Register("Widgets", ks::BuildWidgetsScene);
    scenes.Register("TouchControls", BuildTouchControlsScene);
    RegisterTestTrack(scenes);
}

}  // namespace kickstand
