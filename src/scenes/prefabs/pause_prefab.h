#pragma once
// The pause set every riding scene builds: the back key (and losing the window's focus) pauses, a HUD
// pause button does too; the pause panel resumes or goes home (resuming first); the game's sounds hold
// while paused, clicks do not; a black cover fades out on entry; the first ride shows a controls card.

#include "bike/control_hub.h"
#include "engine/core/world.h"
#include "menus/back_android_scene_city.h"
#include "menus/fade_off.h"
#include "menus/magic_languages.h"
#include "menus/pause.h"

namespace kickstand {

struct PausePrefabOptions {
    /// The camera the entry cover sits in front of; no cover without one.
    ks::Handle<ks::GameObject> camera;
    /// The hub whose throttle ends the controls card; no card without one.
    ks::Handle<controlHub> hub;
    /// Opacity the entry cover loses per second.
    float coverFadeSpeed = 2.5f;
};

struct PausePrefab {
    ks::Handle<ks::GameObject> root;
    ks::Handle<BackAndroidSceneCity> backKey;
    ks::Handle<Pause> pause;
    ks::Handle<MagicLanguages1> languages;
    /// The pause panel ("Pause") and the HUD button that opens it.
    ks::Handle<ks::GameObject> panel;
    ks::Handle<ks::GameObject> pauseButton;
    ks::Handle<FadeOff> cover;
    ks::Handle<ks::GameObject> controlsCard;
};

PausePrefab BuildPausePrefab(ks::World& world, const PausePrefabOptions& options = {});

}  // namespace kickstand
