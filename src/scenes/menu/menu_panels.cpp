/*
 * Builds the menu's whole object tree in one pass and returns handles to the parts other code
 * needs. Small helpers make cards, pages and buttons, and the panel builders combine them, binding
 * each button either to a controller's method by name or to showing and hiding panels. The
 * builders share one MenuUi: later ones read what earlier ones stored in it, so their order
 * matters. Labels in two languages are collected in its pairs for the language switch.
 */
#include "scenes/menu/menu_panels.h"

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/safe_area.h"
#include "menus/blinking_button.h"
#include "menus/local_text.h"
#include "menus/menu_navigator.h"
#include "menus/press_any_key.h"

namespace kickstand {

namespace {

using ks::Button;
using ks::Color;
using ks::GameObject;
using ks::TextAnchor;
using ks::Transform;
using ks::Vector2;
using ks::World;
namespace u = ui;

constexpr Vector2 kWide{560.0f, 150.0f};
constexpr Vector2 kSmall{300.0f, 90.0f};
constexpr Vector2 kCardSize{1100.0f, 760.0f};
// A thumb's width on every phone the game targets (the canvas is 1080 units high).
constexpr Vector2 kPageButton{300.0f, 150.0f};
// Shared by the pages and the settings and options cards. Each of them hides the panel it was
// opened from, so one number serves them all.
constexpr int kCardLayer = 3;

// Without a first button the layer's own default stays in place. The quit panel, which opens over
// Panel1 without hiding it, has 5 against Panel1's 1.
void Layer(GameObject& panel, int priority, Button* first = nullptr) {
    NavigationLayer& l = panel.AddComponent<NavigationLayer>();
    l.priority = priority;
    if (first) l.first = first;
}

struct Card {
    GameObject* panel;  // the dimmed full-screen backdrop, the object that is shown and hidden
    GameObject* card;   // the card on it
};

// A centred card with a title on a dimmed backdrop.
Card MakeCard(World& w, Transform& parent, const std::string& name, std::string_view title, Vector2 size,
              MenuUi& out) {
    GameObject& dim = u::MakePanel(w, parent, name, {}, {}, Color(0.0f, 0.0f, 0.0f, 0.45f));
    GameObject& card = u::MakePanel(w, dim.transform(), "Card", {0, 0}, size);
    // The title's centre lies 70 below the card's top edge: on a card 760 high that is 380 - 70 =
    // 310. The width leaves 40 free on each side.
    u::MakeTextPairAt(w, card.transform(), title, 60, {0, size.y * 0.5f - 70.0f}, {size.x - 80.0f, 90.0f},
                      out.pairs);
    return {&dim, &card};
}

// Back to the main panel.
Button& BackButton(World& w, const Card& c, Vector2 size, GameObject& main, MenuUi& out) {
    // The size must be the one given to MakeCard, because Card does not keep it. A height of 760
    // puts the button's centre at -300, 80 above the card's lower edge.
    Button& back = u::MakeTextButton(w, c.card->transform(), "Back", "back", {0, -size.y * 0.5f + 80.0f},
                                     kSmall, out.pairs);
    u::BindShow(back, *c.panel, false);
    u::BindShow(back, main, true);
    return back;
}

// A full-screen page (Panel2, Panel5, Panel6) whose contents another builder puts on its named spot,
// which stretches under the title. A page with a preview frames the preview's rectangle and leaves it
// open; the others are opaque.
GameObject& Page(World& w, Transform& parent, const std::string& name, std::string_view title,
                 const char* spot, bool framesPreview, GameObject& main, ks::Handle<GameObject>& spotOut,
                 MenuUi& out) {
    GameObject& page = w.CreateObject(name, &parent);
    page.AddComponent<ks::RectTransform>().Stretch();
    const Color backdrop(0.08f, 0.10f, 0.14f, 1.0f);
    if (framesPreview) {
        // Four strips around the preview: they take the presses meant for the plaza's buttons.
        const ks::Rect v = kMenuPreviewViewport;
        // Bottom, top, left and right, as fractions of the page. A preview from 0.2 to 0.8 across
        // and 0.1 to 0.8 up would give strips 0 to 0.1 and 0.8 to 1 high over the full width, and
        // the two side strips only between 0.1 and 0.8, so that none overlap.
        const Vector2 mins[] = {{0, 0}, {0, v.yMax()}, {0, v.y}, {v.xMax(), v.y}};
        const Vector2 maxs[] = {{1, v.y}, {1, 1}, {v.x, v.yMax()}, {1, v.yMax()}};
        for (int i = 0; i < 4; ++i) {
            GameObject& strip = w.CreateObject("Frame" + std::to_string(i), &page.transform());
            ks::RectTransform& r = strip.AddComponent<ks::RectTransform>();
            r.anchorMin = mins[i];
            r.anchorMax = maxs[i];
            // No extra size beyond the anchors, so the strips meet the preview's edges exactly at
            // any screen size.
            r.sizeDelta = {0, 0};
            strip.AddComponent<ks::Image>().color = backdrop;
        }
    } else {
        page.AddComponent<ks::Image>().color = backdrop;
    }
    GameObject& heading = w.CreateObject("Title", &page.transform());
    ks::Place(heading, {0.5f, 1}, {0.5f, 1}, {0, -40}, {900, 110});
    out.pairs.Add(u::MakeTextPair(w, heading.transform(), title, 64));
    // The spot covers the whole page, including the area of the title and the Back button. The
    // caller gets it through spotOut, so its contents can be added after the page is built.
    GameObject& place = w.CreateObject(spot, &page.transform());
    ks::RectTransform& pr = place.AddComponent<ks::RectTransform>();
    pr.Stretch();
    spotOut = &place;
    Button& back = u::MakeTextButton(w, page.transform(), "Back", "back", {0, 0}, kPageButton, out.pairs);
    // The button is made centred and then moved: with anchor and pivot both in the top left
    // corner, the position means 40 in from the left and 30 down.
    ks::RectTransform& br = *back.gameObject().GetComponent<ks::RectTransform>();
    br.SetAnchor({0, 1});
    br.pivot = {0, 1};
    br.anchoredPosition = {40, -30};
    u::BindShow(back, page, false);
    u::BindShow(back, main, true);
    Layer(page, kCardLayer, &back);
    // Pages start closed; the binding made by Opens shows them.
    page.SetActive(false);
    return page;
}

// A button on Panel1 that opens another panel in its place.
void Opens(Button& b, GameObject& panel, GameObject& main) {
    // The counterpart of the two bindings on a Back button, which hide the panel and show main
    // again.
    u::BindShow(b, panel, true);
    u::BindShow(b, main, false);
}

// A main-menu button for a scene: it loads it, or shows a padlock while the scene is not built yet.
Button& SceneButton(World& w, Transform& parent, const std::string& name, std::string_view key, Vector2 at,
                    const char* scene, const MenuControllers& c, MenuUi& out) {
    Button& b = u::MakeTextButton(w, parent, name, key, at, kWide, out.pairs, u::kButton, 44);
    // The scene is looked up once, while the menu is built. A scene registered later would leave
    // its button locked, so registration has to come first.
    if (w.scenes().Find(scene)) {
        u::Bind(b, *c.loader, "CargarScena", scene);
    } else {
        b.interactable = false;
        // The padlock's centre is 56 in from the button's right edge: 560 / 2 - 56 = 224.
        u::MakePadlock(w, b.transform(), "Candado", {kWide.x * 0.5f - 56.0f, 0}, 56.0f);
    }
    return b;
}

// Builds Panel1 first, then the pages and the quit card it leads to, because their Back buttons
// need a reference to main and its own buttons need the finished panels to open. The ride buttons
// hang directly under main and not under PanelSchool, so the two groups can be hidden separately.
void MainPanel(World& w, Transform& root, const MenuControllers& c, MenuUi& out) {
    GameObject& main = w.CreateObject("Panel1", &root);
    main.AddComponent<ks::RectTransform>().Stretch();
    // SettingsPanel takes the main panel from here, so this has to be set before it runs.
    out.Panel1 = &main;
    // What the garage view hides besides the ride buttons: the logo, settings, quit, shop and chest.
    GameObject& extras = w.CreateObject("PanelSchool", &main.transform());
    extras.AddComponent<ks::RectTransform>().Stretch();
    out.PanelSchool = &extras;

    ks::Text& logo = u::MakeLabelAt(w, extras.transform(), "Logo", "KICKSTAND", 120, {0, 0}, {1100, 150},
                                    TextAnchor::MiddleLeft, Color(1.0f, 0.93f, 0.80f));
    ks::RectTransform& lr = *logo.gameObject().GetComponent<ks::RectTransform>();
    lr.SetAnchor({0, 1});
    lr.pivot = {0, 1};
    lr.anchoredPosition = {90, -60};

    // The four ride buttons, stacked on the left; the intro reveals them after the flight.
    GameObject& column = w.CreateObject("RideButtons", &main.transform());
    // Four buttons 150 high at steps of 165 leave gaps of 15. The outer ones reach 247.5 + 75 =
    // 322.5 from the middle, just inside the column's half height of 325.
    ks::Place(column, {0, 0.5f}, {0, 0.5f}, {90, -40}, {kWide.x, 650});
    Transform& col = column.transform();
    out.BCity = &SceneButton(w, col, "BCity", "city", {0, 247.5f}, "City", c, out).gameObject();
    Button& school = SceneButton(w, col, "BSchool", "school", {0, 82.5f}, "TestTrack", c, out);
    school.gameObject().GetComponent<ks::Image>()->color = u::kAccent;
    out.BSchool = &school.gameObject();
    Button& missions =
        u::MakeTextButton(w, col, "Pruebas", "missions", {0, -82.5f}, kWide, out.pairs, u::kButton, 44);
    out.Pruebas = &missions.gameObject();
    Button& garage =
        u::MakeTextButton(w, col, "BGarage", "garage", {0, -247.5f}, kWide, out.pairs, u::kButton, 44);
    u::Bind(garage, *c.menu, "BotonGarage");
    out.BGarage = &garage.gameObject();

    // Settings and quit, bottom right.
    GameObject& bar = w.CreateObject("SettingsBar", &extras.transform());
    // Two buttons 300 wide at -170 and 170 leave 40 between them and 10 at each end of the 660.
    ks::Place(bar, {1, 0}, {1, 0}, {-40, 40}, {660, kPageButton.y});
    out.settingsButton =
        u::MakeTextButton(w, bar.transform(), "Settings", "settings", {-170, 0}, kPageButton, out.pairs);
    Button& quit =
        u::MakeTextButton(w, bar.transform(), "Quit", "quit", {170, 0}, kPageButton, out.pairs, u::kDanger);
    Layer(main, 1, &school);

    // The shop and the chest, top right under the wallet.
    GameObject& shopBar = w.CreateObject("ShopButtons", &extras.transform());
    // The shop button spans -315 to -15 and the chest button 20 to 320, which is the bar's right
    // edge.
    ks::Place(shopBar, {1, 1}, {1, 1}, {-40, -200}, {640, kPageButton.y});
    out.shopButton =
        u::MakeTextButton(w, shopBar.transform(), "BShop", "shop", {-330 + 165, 0}, kPageButton, out.pairs);
    out.rewardButton = u::MakeTextButton(w, shopBar.transform(), "BReward", "reward_short", {170, 0},
                                         kPageButton, out.pairs, u::kAccent);

    // The panels Panel1 opens.
    out.Panel2 =
        &Page(w, root, "Panel2", "missions", kMissionBoardSpot, false, main, out.MissionBoardSpot, out);
    Opens(missions, *out.Panel2, main);
    // The shop and chest pages frame a preview, while the mission page above is opaque. All three
    // pass main so that their Back buttons can bring it back.
    out.Panel5 = &Page(w, root, "Panel5", "shop", kShopSpot, true, main, out.ShopSpot, out);
    Opens(*out.shopButton, *out.Panel5, main);
    out.Panel6 = &Page(w, root, "Panel6", "reward", kRewardSpot, true, main, out.RewardSpot, out);
    Opens(*out.rewardButton, *out.Panel6, main);

    // Exit panel.
    const Vector2 exitSize{900, 420};
    const Card exit = MakeCard(w, root, "PanelSalir", "quit_question", exitSize, out);
    Button& yes = u::MakeTextButton(w, exit.card->transform(), "Salir", "quit_yes", {-170, -90}, kSmall,
                                    out.pairs, u::kDanger);
    // Neither answer hides the card through a binding here; closing it is left to the controller
    // behind both buttons.
    u::Bind(yes, *c.back, "ExitApp");
    Button& no =
        u::MakeTextButton(w, exit.card->transform(), "NoSalir", "quit_no", {170, -90}, kSmall, out.pairs);
    u::Bind(no, *c.back, "CerrarPanelSalir");
    Layer(*exit.panel, 5, &no);
    exit.panel->SetActive(false);
    out.PanelSalir = exit.panel;
    // Only the card is shown, and Panel1 is not hidden as Opens would do, so it stays visible
    // behind the dimmed backdrop.
    u::BindShow(quit, *exit.panel, true);
}

// Builds the settings card and the options card reached from it. Needs Panel1 and the settings
// button from MainPanel. The cards form a chain: Back on the options returns to the settings, and
// Back on the settings returns to the main panel.
void SettingsPanel(World& w, Transform& root, const MenuControllers& c, MenuUi& out) {
    GameObject& main = *out.Panel1;
    const Card s = MakeCard(w, root, "Panel3", "settings", kCardSize, out);
    Transform& card = s.card->transform();
    auto rowLabel = [&](std::string_view key, float y) {
        u::MakeTextPairAt(w, card, key, 44, {-300, y}, {380, 90}, out.pairs, TextAnchor::MiddleLeft);
    };
    // Sound: two buttons, a lamp beside the one that holds.
    rowLabel("sound", 190);
    Button& on = u::MakeTextButton(w, card, "SoundOn", "on", {110, 190}, {220, 90}, out.pairs);
    u::Bind(on, *c.sound, "ON");
    Button& off = u::MakeTextButton(w, card, "SoundOff", "off", {360, 190}, {220, 90}, out.pairs);
    u::Bind(off, *c.sound, "OFF");
    auto lamp = [&](const char* name, Button& b, Color color) {
        GameObject& l = w.CreateObject(name, &b.transform());
        ks::Place(l, {0.5f, 0}, {0.5f, 0}, {0, 8}, {150, 8});
        ks::Image& i = l.AddComponent<ks::Image>();
        i.color = color;
        // The lamp lies on its button, near the lower edge, and must not take the presses meant
        // for it.
        i.raycastTarget = false;
        return &l;
    };
    // Both sound lamps are left active here; which one stays lit is not decided by this builder.
    out.YES = lamp("YES", on, Color(0.3f, 0.9f, 0.4f));
    out.NO = lamp("NO", off, Color(0.95f, 0.35f, 0.3f));

    rowLabel("language", 80);
    // Language names are plain labels and not text pairs, so each reads the same whichever
    // language is chosen.
    Button& english = u::MakeButton(w, card, "English", {110, 80}, {220, 90});
    u::MakeLabel(w, english.transform(), "Label", "English", 40);
    u::Bind(english, *c.languages, "ingles");
    Button& spanish = u::MakeButton(w, card, "Español", {360, 80}, {220, 90});
    u::MakeLabel(w, spanish.transform(), "Label", "Español", 40);
    u::Bind(spanish, *c.languages, "español");
    // The chosen language's lamp: a pair of its own, so the language switch lights the right one.
    u::TextPair chosen;
    chosen.english = lamp("EnglishChosen", english, Color(0.3f, 0.9f, 0.4f));
    chosen.spanish = lamp("SpanishChosen", spanish, Color(0.3f, 0.9f, 0.4f));
    // English is the lit one until a language switch changes the pair.
    chosen.spanish->SetActive(false);
    out.pairs.Add(chosen);

    Button& rate = u::MakeTextButton(w, card, "Rate", "rate", {-250, -40}, {460, 90}, out.pairs, u::kAccent);
    u::Bind(rate, *c.links, "RateUS");
    Button& options = u::MakeTextButton(w, card, "Options", "options", {250, -40}, {460, 90}, out.pairs);

    // The publisher's service labels, filled from the text table; the adverts bind their buttons.
    GameObject& services = w.CreateObject("Services", &card);
    ks::Place(services, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -170}, {1000, 200});
    // The three pages in a row of thumb-sized buttons; the mail (an address, not a target) under them.
    const char* const labels[] = {"Mail", "MoreGames", "PrivacyPolicy", "AccountCancellation"};
    // Entry i of the three arrays describes one button, and its position is also its index in
    // serviceButtons. WireMenuAdverts attaches its managers by that index, so reordering here
    // means reordering there. The row's buttons are 315 wide at steps of 335, which leaves gaps of
    // 20.
    const Vector2 at[] = {{0, -60}, {-335, 20}, {0, 20}, {335, 20}};
    const Vector2 size[] = {{1000, 46}, {315, 110}, {315, 110}, {315, 110}};
    for (int i = 0; i < 4; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        Button& b = u::MakeButton(w, services.transform(), std::string(labels[i]) + "Button", at[k], size[k],
                                  i == 0 ? Color::clear() : Color(0.14f, 0.16f, 0.22f, 1));
        b.interactable = false;  // until the adverts' service managers take them
        out.serviceButtons[static_cast<std::size_t>(i)] = b;
        ks::Text& t = u::MakeLabel(w, b.transform(), labels[i], labels[i], i == 0 ? 30 : 32,
                                   TextAnchor::MiddleCenter, u::kMuted);
        t.gameObject().AddComponent<LocalText>();
    }
    Button& back = BackButton(w, s, kCardSize, main, out);
    Layer(*s.panel, kCardLayer, &back);
    s.panel->SetActive(false);
    out.Panel3 = s.panel;
    Opens(*out.settingsButton, *s.panel, main);

    // Options.
    const Card o = MakeCard(w, root, "Panel4", "options", kCardSize, out);
    Transform& oc = o.card->transform();
    // The options component keeps handles to the value labels made below. They start with empty
    // text, so what they show has to come from that component.
    MenuOptions& opts = *c.options;
    // The operation's name serves twice, as the button's object name and as the method it calls.
    // The button is returned so that the first row can become the layer's first selection.
    auto valueRow = [&](std::string_view key, float y, const char* op, ks::Handle<ks::Text>& value) {
        u::MakeTextPairAt(w, oc, key, 40, {-280, y}, {440, 76}, out.pairs, TextAnchor::MiddleLeft);
        Button& b = u::MakeButton(w, oc, std::string(op), {250, y}, {380, 76});
        value = u::MakeLabel(w, b.transform(), "Value", "", 36);
        u::Bind(b, opts, op);
        return &b;
    };
    Button* firstOption = valueRow("fullscreen", 200, "ToggleFullScreen", opts.fullScreenValue);
    valueRow("window_size", 115, "NextWindowSize", opts.windowSizeValue);
    // Volume: minus, value, plus.
    u::MakeTextPairAt(w, oc, "volume", 40, {-280, 30}, {440, 76}, out.pairs, TextAnchor::MiddleLeft);
    // The three parts fill the same width as the single buttons of the other rows, 60 to 440:
    // minus spans 60 to 150, the value 155 to 345 and plus 350 to 440.
    Button& down = u::MakeButton(w, oc, "VolumeDown", {105, 30}, {90, 76});
    u::MakeLabel(w, down.transform(), "Label", "-", 48);
    u::Bind(down, opts, "VolumeDown");
    opts.volumeValue = &u::MakeLabelAt(w, oc, "VolumeValue", "", 36, {250, 30}, {190, 76});
    Button& up = u::MakeButton(w, oc, "VolumeUp", {395, 30}, {90, 76});
    u::MakeLabel(w, up.transform(), "Label", "+", 48);
    u::Bind(up, opts, "VolumeUp");
    valueRow("touch_controls", -55, "ToggleTouchControls", opts.touchValue);
    // Riding keys in two columns.
    for (std::size_t i = 0; i < kRidingKeys.size(); ++i) {
        // The keys fill the left and right of the upper row, then of the lower one: index 2 lands
        // at (-260, -225). There are only four places, so an index of 4 would fall on top of index
        // 2 and a fifth key needs a new row.
        const float colX = i % 2 == 0 ? -260.0f : 260.0f;
        const float y = i < 2 ? -145.0f : -225.0f;
        u::MakeTextPairAt(w, oc, kRidingKeys[i].action, 34, {colX - 110, y}, {260, 70}, out.pairs,
                          TextAnchor::MiddleLeft);
        Button& b =
            u::MakeButton(w, oc, std::string("Remap_") + kRidingKeys[i].action, {colX + 130, y}, {220, 70});
        opts.keyValues[i] = &u::MakeLabel(w, b.transform(), "Value", "", 32);
        // The key's index travels as text to RemapKey and also selects its label in keyValues, so
        // both depend on the order of kRidingKeys.
        u::Bind(b, opts, "RemapKey", std::to_string(i));
    }
    // Placed at -310 and not at BackButton's -300: the last key row ends at -260, and this
    // button's top edge is at -265, while the other position would overlap the row by 5.
    // BackButton would also lead to the main panel.
    Button& oBack =
        u::MakeTextButton(w, oc, "Back", "back", {0, -kCardSize.y * 0.5f + 70.0f}, kSmall, out.pairs);
    u::BindShow(oBack, *o.panel, false);
    u::BindShow(oBack, *s.panel, true);
    Layer(*o.panel, kCardLayer, firstOption);
    o.panel->SetActive(false);
    out.Panel4 = o.panel;
    // Options replaces the settings card, and its Back button reverses both steps.
    u::BindShow(options, *o.panel, true);
    u::BindShow(options, *s.panel, false);
}

// The garage view: the garage builder fills GarageSpot (its preview draws behind the whole screen);
// the riding-licence card sits at the right, the way back at the top left.
void GaragePanel(World& w, Transform& root, const MenuControllers& c, MenuUi& out) {
    GameObject& panel = w.CreateObject("PanelMoto1", &root);
    panel.AddComponent<ks::RectTransform>().Stretch();
    GameObject& spot = w.CreateObject(kGarageSpot, &panel.transform());
    spot.AddComponent<ks::RectTransform>().Stretch();
    out.GarageSpot = &spot;

    GameObject& card = u::MakePanel(w, panel.transform(), "Card", {0, 0}, {520, 360});
    ks::RectTransform& cr = *card.GetComponent<ks::RectTransform>();
    // Anchor and pivot move to the middle of the right edge, so the card keeps 40 from that edge
    // whatever the screen's width.
    cr.SetAnchor({1, 0.5f});
    cr.pivot = {1, 0.5f};
    cr.anchoredPosition = {-40, 70};
    u::MakeTextPairAt(w, card.transform(), "bike1", 44, {0, 130}, {460, 70}, out.pairs);
    Button& equip = u::MakeTextButton(w, card.transform(), "EquiparMoto1", "equip", {0, 10},
                                      {440, kPageButton.y}, out.pairs, u::kAccent);
    out.EquiparMoto1 = equip;
    out.Candado = &u::MakePadlock(w, equip.transform(), "Candado", {175, 0}, 60.0f);
    const u::TextPair explain = u::MakeTextPairAt(w, card.transform(), "licence_needed", 30, {0, -125},
                                                  {480, 70}, out.pairs, TextAnchor::MiddleCenter, u::kMuted);
    GameObject& explanation = w.CreateObject("Explicacion", &card.transform());
    ks::Place(explanation, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 360});
    // The parent of the English text is the holder of both languages. Moving the holder under
    // Explicacion lets one object hide the explanation while the language switch still toggles the
    // two texts. Explicacion has the card's size and centre, so the holder's local position, kept
    // by the false, still means the same place.
    explain.english->transform().parent()->SetParent(&explanation.transform(), false);
    out.Explicacion = &explanation;

    Button& back =
        u::MakeTextButton(w, panel.transform(), "BotonMotoBack", "back", {0, 0}, kPageButton, out.pairs);
    ks::RectTransform& br = *back.gameObject().GetComponent<ks::RectTransform>();
    br.SetAnchor({0, 1});
    br.pivot = {0, 1};
    br.anchoredPosition = {40, -30};
    // The garage is opened and closed by the menu controller, through BotonGarage and this method,
    // and not by show bindings as the pages are.
    u::Bind(back, *c.menu, "BotonMotoBack");
    Layer(panel, 2, &back);
    panel.SetActive(false);
    out.PanelMoto1 = &panel;
}

// Builds the language choice on a canvas of its own, numbered 10 between the menu's 0 and the fade
// cover's 20. The panel is left active, and its buttons call the same methods as those on the
// settings card.
void LanguagePanel(World& w, const MenuControllers& c, MenuUi& out) {
    GameObject& canvas = u::MakeCanvas(w, "LanguageCanvas", 10);
    out.canvases.emplace_back(canvas);
    GameObject& panel =
        u::MakePanel(w, canvas.transform(), "PanelInitial", {}, {}, Color(0.04f, 0.05f, 0.08f, 0.92f));
    // Pair 47: one title in both languages, which the switch leaves alone.
    const u::MenuText& title = u::TextFor("choose_language");
    GameObject& holder = w.CreateObject("LanguageTitle", &panel.transform());
    ks::Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {1500, 200});
    out.languageTitle.english =
        &u::MakeLabel(w, holder.transform(), "TextING47", title.en + "\n" + title.es, 72).gameObject();
    out.languageTitle.spanish =
        &u::MakeLabel(w, holder.transform(), "TextESP47", title.en + "\n" + title.es, 72).gameObject();
    // Both copies hold the same text at the same place, so only one may be active.
    out.languageTitle.spanish->SetActive(false);
    Button& english = u::MakeButton(w, panel.transform(), "English", {-260, -60}, {440, 130}, u::kAccent);
    u::MakeLabel(w, english.transform(), "Label", "English", 56);
    u::Bind(english, *c.languages, "ingles");
    Button& spanish = u::MakeButton(w, panel.transform(), "Español", {260, -60}, {440, 130}, u::kAccent);
    u::MakeLabel(w, spanish.transform(), "Label", "Español", 56);
    u::Bind(spanish, *c.languages, "español");
    Layer(panel, 10, &english);
    out.PanelInitial = &panel;
}

// Makes the whole safe area one button that starts the intro, with a blinking prompt at the
// bottom.
void StartButton(World& w, Transform& root, const MenuControllers& c, MenuUi& out) {
    GameObject& start = w.CreateObject("BotonPantalla", &root);
    start.AddComponent<ks::RectTransform>().Stretch();
    // Fully transparent, so the button has a surface of full size to press without covering the
    // scene.
    start.AddComponent<ks::Image>().color = Color::clear();
    Button& b = start.AddComponent<Button>();
    u::Bind(b, *c.intro, "StartAni1", "Animation1");
    GameObject& labelHolder = w.CreateObject("PressAnyKeyLabel", &start.transform());
    ks::Place(labelHolder, {0.5f, 0}, {0.5f, 0}, {0, 110}, {1400, 110});
    out.pairs.Add(u::MakeTextPair(w, labelHolder.transform(), "press_any_key", 64, TextAnchor::MiddleCenter,
                                  Color(1.0f, 0.95f, 0.85f)));
    start.AddComponent<BlinkingButton>();
    // PanelInitial is filled in by LanguagePanel, which therefore has to run before this.
    start.AddComponent<PressAnyKey>().blocker = out.PanelInitial;
    Layer(start, 2, &b);
    out.BotonPantalla = &start;
}

// Makes the black cover on the highest-numbered canvas and leaves it hidden; other code reaches it
// through FadeOffObj.
void FadeCover(World& w, MenuUi& out) {
    GameObject& canvas = u::MakeCanvas(w, "FadeCanvas", 20);
    GameObject& cover =
        u::MakePanel(w, canvas.transform(), "FadeOffObj", {}, {}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The image and the group both let presses through, so the cover does not block the menu while
    // it is shown.
    cover.GetComponent<ks::Image>()->raycastTarget = false;
    cover.AddComponent<ks::CanvasGroup>().blocksRaycasts = false;
    cover.SetActive(false);
    out.FadeOffObj = &cover;
    out.canvases.emplace_back(canvas);
}

}  // namespace

// MainPanel must come before SettingsPanel, and LanguagePanel before StartButton, because each
// later one reads handles the earlier one stored. The controllers are dereferenced without a check
// while buttons are bound, so they have to exist before this is called.
MenuUi BuildMenuPanels(World& world, const MenuControllers& controllers) {
    MenuUi out;
    GameObject& canvas = u::MakeCanvas(world, "MenuCanvas", 0);
    out.canvases.emplace_back(canvas);
    // Every target stays clear of notches and rounded corners.
    GameObject& safe = world.CreateObject("SafeArea", &canvas.transform());
    // Only what hangs under this object keeps to the safe area. The language panel and the fade
    // cover have their own canvases and can fill the whole screen.
    safe.AddComponent<ks::RectTransform>().Stretch();
    safe.AddComponent<ks::SafeAreaFitter>();
    out.safeArea = &safe;
    Transform& root = safe.transform();
    MainPanel(world, root, controllers, out);
    SettingsPanel(world, root, controllers, out);
    GaragePanel(world, root, controllers, out);
    LanguagePanel(world, controllers, out);
    StartButton(world, root, controllers, out);
    FadeCover(world, out);
    // The focus frame gets a parent outside the menu canvas, so hiding a panel does not hide the
    // frame with it.
    GameObject& focusCanvas = world.CreateObject("FocusHome");
    out.focusFrame = &u::MakeFocusFrame(world, focusCanvas.transform());
    return out;
}

}  // namespace kickstand
