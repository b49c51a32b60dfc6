/*
 * Fills the scene registry in one fixed sequence, after the shop and advert templates have been
 * registered. Some scenes are registered here by name and builder, while others add themselves
 * through their own function.
 */
#include "scenes/game_scenes.h"

#include "adverts/ad_managers.h"
#include "engine/core/world.h"
#include "scenes/advert_lab/advert_lab.h"
#include "scenes/city/city.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/level/level_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/mission_lab/mission_lab.h"
#include "scenes/prefabs/garage.h"
#include "scenes/shop/shop_scene.h"
#include "scenes/showroom/showroom.h"
#include "scenes/test_track/test_track.h"
#include "scenes/touch_controls_scene/touch_controls_scene.h"
#include "scenes/widgets/widgets_scene.h"

namespace kickstand {

void RegisterGameScenes(ks::SceneRegistry& scenes) {
    // Templates the game copies at run time, loadable by name from the asset cache.
    RegisterShopTemplates();
    RegisterAdvertTemplates();
    // Comes first because registration order is build order: the menu takes index 0, and a scene
    // registered above it would shift the indices that follow.
    scenes.Register(kMenuScene, BuildMenuScene, PrepareMenuScene);
    scenes.Register("Demo", BuildDemoScene);
    ks::RegisterShowroomScene(scenes);
    scenes.Register("Widgets", ks::BuildWidgetsScene);
    scenes.Register("TouchControls", BuildTouchControlsScene);
    RegisterTestTrack(scenes);
    RegisterShopScene(scenes);
    RegisterMissionLab(scenes);
    RegisterCity(scenes);
    RegisterAdvertLab(scenes);
    RegisterLevel(scenes);
}

}  // namespace kickstand
