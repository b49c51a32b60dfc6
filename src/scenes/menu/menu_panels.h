#pragma once
// The menu's panels: main, missions, settings, options, shop and reward places, exit, garage, the
// first-start language panel and the fade cover. Buttons are bound to the controllers' operations.

#include "engine/core/world.h"
#include "menus/back_android.h"
#include "menus/links.h"
#include "menus/magic_languages.h"
#include "menus/magic_menu.h"
#include "menus/menu_options.h"
#include "menus/on_and_off_sound.h"
#include "missions/magic_ui.h"
#include "rider/cameras/animation_camera_menu.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

/// The components the buttons call, made before the panels.
struct MenuControllers {
    ks::Handle<MagicMenu> menu;
    ks::Handle<BackAndroid> back;
    ks::Handle<MagicLanguages> languages;
    ks::Handle<ONandOFFSound> sound;
    ks::Handle<Links> links;
    ks::Handle<MagicUI> loader;
    ks::Handle<AnimationCameraMenu> intro;
    ks::Handle<MenuOptions> options;
};

/// Named spots where the shop, reward, mission-board and garage builders put their contents.
inline constexpr const char* kShopSpot = "ShopSpot";
inline constexpr const char* kRewardSpot = "RewardSpot";
inline constexpr const char* kMissionBoardSpot = "MissionBoardSpot";
inline constexpr const char* kGarageSpot = "GarageSpot";

struct MenuUi {
    ks::Handle<ks::GameObject> Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, PanelSalir, PanelMoto1,
        PanelSchool;
    ks::Handle<ks::GameObject> PanelInitial, FadeOffObj, BotonPantalla;
    ks::Handle<ks::GameObject> BCity, BSchool, Pruebas, BGarage;
    ks::Handle<ks::Button> EquiparMoto1;
    /// Opens Panel3; the settings panel binds it.
    ks::Handle<ks::Button> settingsButton;
    ks::Handle<ks::GameObject> Candado, Explicacion, YES, NO;
    /// The root of every menu canvas (the click is bound to the buttons under them).
    std::vector<ks::Handle<ks::GameObject>> canvases;
    /// The focus frame of the keyboard and pad.
    ks::Handle<ks::GameObject> focusFrame;
    ui::TextPairs pairs;
    /// The language panel's bilingual title: left as the scene has it.
    ui::TextPair languageTitle;
};

MenuUi BuildMenuPanels(ks::World& world, const MenuControllers& controllers);

}  // namespace kickstand
