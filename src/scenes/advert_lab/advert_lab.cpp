/*
 * Builds a scene that runs the menu's and the level's adverts side by side over the test track.
 * Both halves go on one canvas; the read-out, the video button's helper and the keys are then
 * given handles to what the two builders returned, so they must be created after them.
 */
#include "scenes/advert_lab/advert_lab.h"

#include "adverts/ad_managers.h"
#include "adverts/jump_scene_open_ad.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/advert_lab/advert_lab_behaviours.h"
#include "scenes/prefabs/adverts/advert_ui_kit.h"
#include "scenes/prefabs/adverts/level_adverts.h"
#include "scenes/prefabs/adverts/menu_adverts.h"
#include "scenes/test_track/test_track.h"

namespace kickstand {

using namespace advert_ui;

void BuildAdvertLab(ks::World& world) {
    BuildTestTrack(world);
    ks::Transform& root = MakeCanvas(world, "AdvertLabCanvas", 10);
    const MenuAdverts menu = BuildMenuAdverts(world, root);
    const LevelAdverts level = BuildLevelAdverts(world, root);

    ks::GameObject& readout = world.CreateObject("AdvertLabReadout", &root);
    Place(readout, {1, 1}, {1, 1}, {-30, -400}, {940, 170});
    ks::Text& text =
        Label(world, readout.transform(), "ReadoutText", "", 26, ks::TextAnchor::UpperRight, kInk);
    // Anchors and pivot both sit at the top right corner, so sizeDelta is the plain size and the
    // box extends leftwards and downwards from there.
    text.gameObject().GetComponent<ks::RectTransform>()->SetAnchor({1, 1});
    text.gameObject().GetComponent<ks::RectTransform>()->pivot = {1, 1};
    text.gameObject().GetComponent<ks::RectTransform>()->sizeDelta = {940, 170};
    AdvertLabReadout& r = readout.AddComponent<AdvertLabReadout>();
    r.text = text;
    r.ads = level.ads;

    AdvertLabVideoButton& video =
        world.CreateObject("AdvertLabVideoButton").AddComponent<AdvertLabVideoButton>();
    video.button = menu.videoButton;
    video.admob = menu.admob;

    // The keys reach into both halves: restart and offer belong to the level, the rest to the
    // menu.
    AdvertLabKeys& keys = world.CreateObject("AdvertLabKeys").AddComponent<AdvertLabKeys>();
    keys.video = menu.videoButton;
    keys.watchAd = menu.watchAdButton;
    keys.restart = level.restartButton;
    keys.offer = level.adsButton;
    keys.winPanel = menu.winPanel->gameObject();
    keys.losePanel = menu.losePanel->gameObject();
}

// The templates go in before the scene is registered, so they are there by the time it can be
// built from the registry.
void RegisterAdvertLab(ks::SceneRegistry& scenes) {
    RegisterAdvertTemplates();
    scenes.Register(kAdvertLabScene, BuildAdvertLab);
}

}  // namespace kickstand
