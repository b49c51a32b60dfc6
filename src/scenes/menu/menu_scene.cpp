/*
 * Puts the menu together from its separately built parts and connects them. BuildMenuScene makes
 * the controllers, then the plaza and the panels, and copies handles from both into the
 * controllers' fields. Shop, adverts and mission board follow, because they need the finished
 * panels; sound and navigation come last, when the canvases are filled. The structs passed around
 * are locals that end with the function, so whatever is needed at run time must be stored in a
 * component. PrepareMenuScene starts the music and the ground textures ahead of the build.
 */
#include "scenes/menu/menu_scene.h"

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input_settings.h"
#include "menus/fade_cover.h"
#include "menus/magic_tag_ui.h"
#include "menus/menu_navigator.h"
#include "missions/cargar1.h"
#include "missions/pruebas_mode.h"
#include "scenes/menu/intro_finisher.h"
#include "scenes/menu/menu_advert_wiring.h"
#include "scenes/menu/menu_music.h"
#include "scenes/menu/menu_panels.h"
#include "scenes/menu/menu_plaza.h"
#include "scenes/menu/menu_shop.h"
#include "scenes/prefabs/mission_board.h"

namespace kickstand {

namespace {

// The seconds the camera flight takes; the intro reveals the menu as it lands.
constexpr float kFlightSeconds = AnimationCameraMenu::kRevealDelay;

std::shared_ptr<ks::AnimationClip> FlightClip(const MenuPlaza& p) {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "CamaraMov";
    ks::TransformTrack& t = clip->Track("");
    t.smooth = true;
    clip->AddPositionKey("", 0.0f, p.flightStart);
    // The extra key makes the descent steep at first and gentle at the end: by 55% of the time the
    // camera has dropped from 26 to 9, with less than 7 units left to fall. Rotation has no middle
    // key and turns over the whole flight.
    clip->AddPositionKey("", kFlightSeconds * 0.55f, ks::Vector3{-14.0f, 9.0f, -20.0f});
    clip->AddPositionKey("", kFlightSeconds, p.flightEnd);
    clip->AddRotationKey("", 0.0f, p.flightStartRotation);
    clip->AddRotationKey("", kFlightSeconds, p.flightEndRotation);
    return clip;
}

// The player's bindings file; none (remaps are not saved) when no application runs, as in tests.
std::filesystem::path InputFile() {
    const std::filesystem::path dir = ks::Application::runningDataDirectory();
    // An empty directory is returned as it is, because joining the file name to it would give a
    // relative path and point into the working directory.
    return dir.empty() ? dir : dir / ks::kInputSettingsFile;
}

}  // namespace

void PrepareMenuScene() {
    StartMenuMusic();
    PrepareMenuPlaza();
}

void BuildMenuScene(ks::World& world) {
    const ks::AudioClipPtr& music = MenuMusic();

    // The components buttons call, first: the panels bind to them.
    ks::GameObject& director = world.CreateObject("MenuDirector");
    // Every handle in here must be set before BuildMenuPanels, which binds buttons to these
    // components. The loader gets an object of its own; the others share the director.
    MenuControllers c;
    c.menu = &director.AddComponent<MagicMenu>();
    c.back = &director.AddComponent<BackAndroid>();
    c.languages = &director.AddComponent<MagicLanguages>();
    c.sound = &director.AddComponent<ONandOFFSound>();
    c.links = &director.AddComponent<Links>();
    c.options = &director.AddComponent<MenuOptions>();
    c.intro = &director.AddComponent<AnimationCameraMenu>();
    director.AddComponent<MagicTagUI>();
    c.loader = &world.CreateObject("MagicUI").AddComponent<MagicUI>();
    c.options->inputFile = InputFile();

    const MenuPlaza plaza = BuildMenuPlaza(world);
    MenuUi ui = BuildMenuPanels(world, c);

    MagicMenu& menu = *c.menu;
    menu.MotosMenu = 0;
    menu.Moto = plaza.Moto;
    menu.Moto2 = plaza.Moto2;
    menu.MotoTimeTrial = plaza.MotoTimeTrial;
    menu.Edificios = plaza.Edificios;
    menu.Conos = plaza.Conos;
    menu.BCity = ui.BCity;
    menu.BSchool = ui.BSchool;
    menu.Pruebas = ui.Pruebas;
    menu.BGarage = ui.BGarage;
    menu.PanelSchool = ui.PanelSchool;
    menu.CamaraPrincipal = plaza.CamaraPrincipal;
    menu.FadeOffObj = ui.FadeOffObj;
    menu.FadeOff = MakeFadeClip(0.3f);
    menu.EquiparMoto1 = ui.EquiparMoto1;
    menu.Candado = ui.Candado;
    menu.Explicacion = ui.Explicacion;

    // The shop receives the menu by reference, so it comes after the menu's fields are filled, and
    // before the adverts, which need its wallet.
    const MenuShop shop = BuildMenuShop(world, ui, plaza, menu);
    WireMenuAdverts(world, ui, shop.wallet);
    const MissionBoardView board =
        BuildMissionBoard(world, ui.MissionBoardSpot->transform(), c.loader, c.languages);
    // The board opens with mission 1 under the focus.
    ui.Panel2->GetComponent<NavigationLayer>()->first = board.buttons[0];
    // The free rides clear any mission chosen earlier and leave the missions mode.
    for (const ks::Handle<ks::GameObject>& ride : {ui.BCity, ui.BSchool}) {
        // Both rides get the same two operations, so BSchool also calls CargarCity. Each object
        // must carry a Button, as the result is used unchecked.
        ks::Button& b = *ride->GetComponent<ks::Button>();
        ui::Bind(b, *board.chooser, "CargarCity");
        ui::Bind(b, *board.mode, "FreeMode");
    }

    BackAndroid& back = *c.back;
    back.Panel1 = ui.Panel1;
    back.Panel2 = ui.Panel2;
    back.Panel3 = ui.Panel3;
    back.Panel4 = ui.Panel4;
    back.Panel5 = ui.Panel5;
    back.Panel6 = ui.Panel6;
    back.PanelSalir = ui.PanelSalir;
    back.menu = c.menu;

    // The intro: the button starts the flight; the ride buttons, buildings, cones and bike appear after.
    AnimationCameraMenu& intro = *c.intro;
    // The clip's keys have an empty path, meaning the animated object itself, so this must be the
    // camera whose start pose the clip was made from.
    intro.objetoParaAnimar = plaza.CamaraPrincipal;
    intro.CamaraMov = FlightClip(plaza);
    intro.BotonPantalla = ui.BotonPantalla;
    intro.Boton1 = ui.BCity;
    intro.Boton2 = ui.BSchool;
    intro.Boton3 = ui.Pruebas;
    intro.Boton4 = ui.BGarage;
    intro.City = plaza.Edificios;
    intro.Cono = plaza.Conos;
    intro.Moto = plaza.Moto;
    director.AddComponent<IntroFinisher>().intro = c.intro;

    // Language pairs in the order they were made, pair 47 kept for the language panel's title.
    MagicLanguages& languages = *c.languages;
    languages.PanelInitial = ui.PanelInitial;
    std::size_t slot = 0;
    for (const ui::TextPair& p : ui.pairs.pairs()) {
        // The reserved slot is stepped over before the range test, so a step past the end is still
        // caught. With 47 reserved, the pair at index 46 goes to slot 46 and the next one to 48.
        // The arrays thus hold kPairs - 1 ordinary pairs.
        if (slot == MagicLanguages::kUntouchedPair) ++slot;
        if (slot >= MagicLanguages::kPairs) {
            ks::Log::Warning("Menu: more text pairs than the language switch holds; the rest stay English");
            break;
        }
        languages.TextING[slot] = p.english;
        languages.TextESP[slot] = p.spanish;
        ++slot;
    }
    languages.TextING[MagicLanguages::kUntouchedPair] = ui.languageTitle.english;
    languages.TextESP[MagicLanguages::kUntouchedPair] = ui.languageTitle.spanish;

    // The menu's sound: music, and the clicks under it, so sound off silences both.
    ks::GameObject& soundObject = world.CreateObject("SoundObject");
    ks::AudioSource& musicSource = soundObject.AddComponent<ks::AudioSource>();
    musicSource.clip = music;
    musicSource.loop = true;
    musicSource.volume = 0.5f;
    const ui::Clicks clicks = ui::MakeClicks(world, soundObject.transform());
    // This reaches the buttons that exist now, so it has to follow the shop and the mission board;
    // a button added afterwards would stay silent.
    for (const ks::Handle<ks::GameObject>& canvas : ui.canvases) ui::BindClickToButtons(*canvas, clicks);
    ONandOFFSound& sound = *c.sound;
    sound.YES = ui.YES;
    sound.NO = ui.NO;
    sound.SoundObject = &soundObject;

    MenuNavigator& navigator = director.AddComponent<MenuNavigator>();
    navigator.highlight = ui.focusFrame;
    navigator.roots = ui.canvases;
}

}  // namespace kickstand
