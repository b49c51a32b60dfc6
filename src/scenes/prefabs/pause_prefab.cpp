/*
 * Builds the pause objects of a riding scene and wires them together: behaviours on one root, a
 * canvas with the HUD button and the pause panel, an optional controls card and an optional cover
 * on the camera. Button presses reach the Pause behaviour through named bindings, while separate
 * bindings show or hide the panel. The texts collect in one list of language pairs as the widgets
 * are made, so the copy into the language switch has to come after the last of them. The result
 * hands back handles to the main parts.
 */
#include "scenes/prefabs/pause_prefab.h"

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "menus/menu_navigator.h"
#include "menus/menu_options.h"
#include "menus/pause_game_sounds.h"
#include "menus/return_home.h"
#include "scenes/prefabs/pause_controls_card.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

namespace {

using ks::Button;
using ks::Color;
using ks::GameObject;
using ks::Vector2;
namespace u = ui;

// Two bars: the pause sign on the HUD button.
void PauseSign(ks::World& w, ks::Transform& parent) {
    // Bars 14 wide centred at -13 and 13 cover -20 to -6 and 6 to 20, which leaves a gap of 12
    // between them.
    for (float x : {-13.0f, 13.0f}) {
        GameObject& bar = w.CreateObject("Bar", &parent);
        ks::Place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {14, 46});
        ks::Image& i = bar.AddComponent<ks::Image>();
        i.color = u::kInk;
        // The bars lie over the button, so they let pointer presses through to it.
        i.raycastTarget = false;
    }
}

// Hangs the cover under the camera so it moves with the view. Without a camera the handle returned
// is empty.
ks::Handle<FadeOff> EntryCover(ks::World& w, const PausePrefabOptions& options) {
    if (!options.camera) return {};
    GameObject& cover = w.CreateObject("FadeOff", &options.camera->transform());
    // Just past the near plane, facing the camera, wider than any screen.
    cover.transform().SetLocalPosition({0.0f, 0.0f, 0.4f});
    // The box is 6 by 0.01 by 6, thin along y. A quarter turn about x points that thin side along
    // the view and leaves the 6 by 6 face across it.
    cover.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto material = std::make_shared<ks::Material>("Transparent");
    ks::MeshRenderer& r =
        cover.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Box({6.0f, 0.01f, 6.0f}), material);
    r.castShadows = false;
    FadeOff& fade = cover.AddComponent<FadeOff>();
    // The fade gets the very material the renderer draws with, not a second one, so both work on
    // the same object.
    fade.colorInicial = material;
    // At the default 2.5 per second, full opacity is gone in 0.4 s.
    fade.velocidadFade = options.coverFadeSpeed;
    return fade;
}

}  // namespace

PausePrefab BuildPausePrefab(ks::World& world, const PausePrefabOptions& options) {
    PausePrefab out;
    GameObject& root = world.CreateObject("PauseSet");
    out.root = &root;
    out.backKey = &root.AddComponent<BackAndroidSceneCity>();
    out.pause = &root.AddComponent<Pause>();
    ReturnHome& home = root.AddComponent<ReturnHome>();
    out.languages = &root.AddComponent<MagicLanguages1>();
    u::TextPairs pairs;

    GameObject& canvas = u::MakeCanvas(world, "PauseCanvas", 30);
    // The HUD pause button, top centre, clear of the dials and the touch controls.
    Button& hud = u::MakeButton(world, canvas.transform(), "PauseButton", {0, 0}, {110, 110},
                                Color(0.07f, 0.08f, 0.12f, 0.7f));
    ks::RectTransform& hr = *hud.GetComponent<ks::RectTransform>();
    // Anchor and pivot both sit at the top centre, so -30 puts the button's top edge 30 units
    // below the top of the canvas.
    hr.SetAnchor({0.5f, 1});
    hr.pivot = {0.5f, 1};
    hr.anchoredPosition = {0, -30};
    PauseSign(world, hud.transform());
    out.pauseButton = &hud.gameObject();

    // The pause panel.
    GameObject& panel =
        u::MakePanel(world, canvas.transform(), "Pause", {}, {}, Color(0.0f, 0.0f, 0.0f, 0.5f));
    GameObject& card = u::MakePanel(world, panel.transform(), "Card", {0, 0}, {760, 560});
    u::MakeTextPairAt(world, card.transform(), "paused", 80, {0, 170}, {680, 120}, pairs);
    Button& resume = u::MakeTextButton(world, card.transform(), "Resume", "resume", {0, 10}, {480, 110},
                                       pairs, u::kAccent, 48);
    // One press does two jobs: it ends the pause and it hides the panel. PauseOff is not given the
    // panel here, so the second binding is needed too.
    u::Bind(resume, *out.pause, "PauseOff");
    u::BindShow(resume, panel, false);
    Button& menu = u::MakeTextButton(world, card.transform(), "Home", "menu_home", {0, -140}, {480, 110},
                                     pairs, u::kButton, 48);
    // Resume first: a menu loaded at time scale 0 would freeze.
    u::Bind(menu, *out.pause, "PauseOff");
    u::Bind(menu, home, "LoadScence");
    // Focus in the panel starts on Resume. Its layer has priority 5 against -1 for the HUD button
    // below.
    panel.AddComponent<NavigationLayer>().first = resume;
    panel.GetComponent<NavigationLayer>()->priority = 5;
    // The ride starts unpaused, so the panel starts hidden, once its contents are built.
    panel.SetActive(false);
    out.panel = &panel;
    // The back key and the HUD button share this one panel.
    out.backKey->Pause = &panel;
    u::Bind(hud, *out.pause, "PauseOn");
    u::BindShow(hud, panel, true);
    // The HUD button is for pointers; the keyboard and pad pause with the back key.
    hud.gameObject().AddComponent<NavigationLayer>().priority = -1;

    // The first ride's controls card.
    if (options.hub) {
        // Top right, over the sky: the bike and rider stay in view.
        GameObject& hint = u::MakePanel(world, canvas.transform(), "ControlsCard", {0, 0}, {720, 270});
        ks::RectTransform& cr = *hint.GetComponent<ks::RectTransform>();
        cr.SetAnchor({1, 1});
        cr.pivot = {1, 1};
        cr.anchoredPosition = {-40, -40};
        // The card is for reading, so its background does not catch presses meant for what lies
        // under it.
        hint.GetComponent<ks::Image>()->raycastTarget = false;
        u::MakeTextPairAt(world, hint.transform(), "controls_title", 44, {0, 90}, {660, 66}, pairs);
        u::MakeTextPairAt(world, hint.transform(), "controls_keys", 30, {0, 0}, {690, 110}, pairs);
        u::MakeTextPairAt(world, hint.transform(), "controls_go", 34, {0, -92}, {660, 60}, pairs,
                          ks::TextAnchor::MiddleCenter, u::kAccent);
        // The behaviour sits on the root and not on the card, because the card is the object it
        // switches off.
        ControlsCard& controls = root.AddComponent<ControlsCard>();
        controls.hub = options.hub;
        controls.card = &hint;
        out.controlsCard = &hint;
    }

    // Language pairs in order; the switch has no Spanish object 137.
    std::size_t slot = 0;
    // A pair's slot is its place in the list, so a text added in the middle moves the ones after
    // it to other slots.
    for (const u::TextPair& p : pairs.pairs()) {
        // Pairs past kPairs have no slot and are left out of the switch.
        if (slot >= MagicLanguages1::kPairs) break;
        out.languages->TextING[slot] = p.english;
        // The slot without a Spanish object is still counted, so English and Spanish texts keep
        // the same index on both sides of the gap.
        if (slot != MagicLanguages1::kMissingSpanish) out.languages->TextESP[slot] = p.spanish;
        ++slot;
    }

    // Clicks keep sounding in a pause; the game's sounds hold.
    GameObject& sounds = world.CreateObject("PauseSounds", &root.transform());
    const u::Clicks clicks = u::MakeClicks(world, sounds.transform());
    // Runs after the HUD, resume and home buttons are on the canvas, since it is handed the canvas
    // and not the single buttons.
    u::BindClickToButtons(canvas, clicks);
    PauseGameSounds& hold = root.AddComponent<PauseGameSounds>();
    // Without a click sound the list simply stays empty.
    if (clicks.sound) hold.interfaceSounds.push_back(clicks.sound->fuente);

    GameObject& focusHome = world.CreateObject("FocusHome", &root.transform());
    MenuNavigator& navigator = root.AddComponent<MenuNavigator>();
    navigator.highlight = &u::MakeFocusFrame(world, focusHome.transform());
    navigator.roots.emplace_back(canvas);
    ApplyPlayerVolume();

    out.cover = EntryCover(world, options);
    return out;
}

}  // namespace kickstand
