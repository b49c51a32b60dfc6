/*
 * Builds one mission's canvas in code and stores the labels and panels in the run timer and the
 * finish, which must therefore already exist. The finish's actual class decides the layout: a
 * winner and a loser panel for a numbered finish, or one result panel with three objectives for a
 * scored one. The cone panel and the three buttons are common to both. The list of panels given to
 * the retry component is filled last, once the panels it names have been created.
 */
#include "scenes/level/level_course_ui.h"

#include <functional>
#include <string>

#include "engine/core/number_format.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "missions/level_retry.h"
#include "missions/numbered_finish.h"
#include "missions/run_timer.h"
#include "missions/scored_finish.h"
#include "missions/timer.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Vector2;

// Both tables below fill these fields by position, so a new field needs its text at the same place
// in each. A text left off the end of a table would be a null pointer.
struct Words {
    const char* winner;
    const char* loser;
    const char* result;
    const char* timeToBeat;
    const char* objective;
    const char* best;
    const char* noBest;
    const char* firstPass;
    const char* retry;
    const char* next;
    const char* menu;
    const char* cone;
};

// clang-format off
constexpr Words kEnglish{"You win!", "Too slow", "Finish", "Time to beat", "Objective", "Best", "No best time yet",
                         "First pass pays", "Retry", "Next", "Menu", "You hit a cone!"};
constexpr Words kSpanish{"¡Has ganado!", "Demasiado lento", "Meta", "Tiempo a batir", "Objetivo", "Mejor",
                         "Aún sin mejor tiempo", "La primera vez paga", "Reintentar", "Siguiente", "Menú",
                         "¡Has tocado un cono!"};
// clang-format on

ks::RectTransform& Rect(ks::GameObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    ks::RectTransform& r = o.AddComponent<ks::RectTransform>();
    r.SetAnchor(anchor);
    // Using the anchor as pivot measures the offset from a corner of the parent to the same corner
    // of the rectangle. Anchor {1, 1} with position {-40, -30} puts the top right corner 40 left
    // of and 30 below the parent's, whatever the size.
    r.pivot = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

// Without a text the label holds a single space, so it shows nothing until something writes to it.
ks::Text& Label(ks::World& world, const std::string& name, ks::Transform& parent, Vector2 anchor,
                Vector2 position, Vector2 size, int fontSize, std::string text = " ",
                Color color = Color::white()) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    Rect(o, anchor, position, size);
    ks::Text& t = o.AddComponent<ks::Text>();
    t.fontSize = fontSize;
    t.alignment = ks::TextAnchor::MiddleCenter;
    t.color = color;
    t.text = std::move(text);
    return t;
}

// A dark plate with a title, hidden until its finish shows it.
ks::GameObject& Panel(ks::World& world, const std::string& name, ks::Transform& parent,
                      const std::string& title, Color titleColor, Vector2 size) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    Rect(o, {0.5f, 0.5f}, {0.0f, 40.0f}, size);
    o.AddComponent<ks::Image>().color = Color(0.05f, 0.07f, 0.1f, 0.72f);
    Label(world, "Title", o.transform(), {0.5f, 1.0f}, {0.0f, -20.0f}, {size.x, 110.0f}, 72, title,
          titleColor);
    // The title is a child of the plate, so it hides and shows with it, as does anything else
    // later parented here.
    o.SetActive(false);
    return o;
}

// A plate with a label that calls `press` when clicked.
void RideButton(ks::World& world, const std::string& name, ks::Transform& parent, Vector2 position,
                const char* label, std::function<void()> press) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    // Anchored to the bottom right, so positions need a negative x to stay on screen.
    Rect(o, {1.0f, 0.0f}, position, {260.0f, 96.0f});
    o.AddComponent<ks::Image>().color = Color(0.08f, 0.1f, 0.14f, 0.8f);
    o.AddComponent<ks::Button>().onClick.AddListener(std::move(press));
    Label(world, "Label", o.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 90.0f}, 40, label);
}

}  // namespace

ks::GameObject& BuildLevelCourseUi(ks::World& world, const missions::Mission& mission,
                                   const LevelMissionTimes& times, missions::RunTimer& timer,
                                   missions::FinishLine& finish) {
    // Only a stored 1 selects Spanish; other values, and a missing key through the default of 0,
    // give English.
    const Words& w = SavedPrefs::GetInt(keys::kLanguage, 0) == 1 ? kSpanish : kEnglish;
    ks::GameObject& canvasObject = world.CreateObject("Canvas" + std::string(mission.id));
    canvasObject.AddComponent<ks::Canvas>().sortingOrder = 5;
    canvasObject.AddComponent<ks::RectTransform>();
    ks::Transform& c = canvasObject.transform();

    const Color gold(1.0f, 0.85f, 0.3f);
    timer.TextTime = &Label(world, "RunTime", c, {0.5f, 1.0f}, {0.0f, -30.0f}, {520.0f, 110.0f}, 80, "0.00");
    std::string toBeat = std::string(w.timeToBeat) + " ";
    // The separator goes before each time except the first: 30, 25 and 20 read "30 / 25 / 20", and
    // the label below adds the unit.
    for (std::size_t j = 0; j < times.timeToBeat.size(); ++j)
        toBeat += (j ? " / " : "") + ks::FormatF0(times.timeToBeat[j]);
    Label(world, "TimeToBeat", c, {0.5f, 1.0f}, {0.0f, -130.0f}, {900.0f, 60.0f}, 40, toBeat + " s", gold);
    // Created before the finish is examined because either kind takes it as its coin counter.
    ks::Text& coins =
        Label(world, "Coins", c, {1.0f, 1.0f}, {-40.0f, -30.0f}, {360.0f, 80.0f}, 56, "0", gold);

    // The cast yields null for a finish of another class, which then falls through to the scored
    // case.
    if (auto* numbered = dynamic_cast<missions::NumberedFinish*>(&finish)) {
        ks::GameObject& win =
            Panel(world, "PanelGanador", c, w.winner, Color(0.4f, 1.0f, 0.45f), {900.0f, 460.0f});
        ks::GameObject& lose =
            Panel(world, "PanelPerdedor", c, w.loser, Color(1.0f, 0.4f, 0.35f), {900.0f, 460.0f});
        numbered->PanelGanador = &win;
        numbered->PanelPerdedor = &lose;
        // This result is a child of the canvas, not of a panel, because either of two panels may
        // appear with it. It starts blank.
        numbered->TiempoMeta = &Label(world, "Result", c, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 120.0f}, 96);
        numbered->TextCoins = &coins;
        ks::Text& first = Label(world, "TextPrimary", c, {0.0f, 1.0f}, {40.0f, -30.0f}, {640.0f, 60.0f}, 36,
                                std::string(w.firstPass) + " " + std::to_string(times.firstPass), gold);
        numbered->TextPrimary = &first.gameObject();
    } else if (auto* scored = dynamic_cast<missions::ScoredFinish*>(&finish)) {
        ks::GameObject& panel =
            Panel(world, "PanelMeta", c, w.result, Color(0.45f, 0.85f, 1.0f), {1000.0f, 560.0f});
        scored->PanelMeta = &panel;
        // Parented to the panel, unlike the numbered result, so it appears and disappears with it.
        scored->TiempoMeta =
            &Label(world, "Result", panel.transform(), {0.5f, 1.0f}, {0.0f, -130.0f}, {700.0f, 110.0f}, 90);
        for (std::size_t j = 0; j < 3; ++j) {
            // Rows step down by 70 for labels 64 high, leaving a gap of 6: -260, -330 and -400.
            const float y = -260.0f - 70.0f * static_cast<float>(j);
            Label(world, "Objective" + std::to_string(j + 1), panel.transform(), {0.5f, 1.0f}, {-60.0f, y},
                  {600.0f, 64.0f}, 44,
                  std::string(w.objective) + " " + std::to_string(j + 1) + ": " +
                      ks::FormatF0(times.timeToBeat[j]) + " s");
            // The objective's label spans -360 to 240 across the panel's centre line and the tick
            // 260 to 340, so the two don't touch.
            scored->Tick[j] = &Label(world, "Tick", panel.transform(), {0.5f, 1.0f}, {300.0f, y},
                                     {80.0f, 64.0f}, 56, "✔", Color(0.4f, 1.0f, 0.45f))
                                   .gameObject();
            scored->Tick[j]->SetActive(false);
            // A second set of ticks sits on the canvas itself, at x = 40, 110 and 180, so it can
            // be seen while the panel is hidden.
            scored->TickB[j] =
                &Label(world, "TickB", c, {0.0f, 1.0f}, {40.0f + 70.0f * static_cast<float>(j), -310.0f},
                       {64.0f, 64.0f}, 48, "✔", Color(0.4f, 1.0f, 0.45f))
                     .gameObject();
            scored->TickB[j]->SetActive(false);
        }
        scored->Highscore =
            &Label(world, "Highscore", panel.transform(), {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 64.0f}, 44);
        // The best time down the left, under the stability-aid lamp.
        ks::Text& title =
            Label(world, "BestTitle", c, {0.0f, 1.0f}, {40.0f, -150.0f}, {420.0f, 44.0f}, 32, w.best);
        ks::Text& best = Label(world, "HighscoreB", c, {0.0f, 1.0f}, {40.0f, -195.0f}, {420.0f, 56.0f}, 44);
        ks::Text& none = Label(world, "NoHighscore", c, {0.0f, 1.0f}, {40.0f, -250.0f}, {520.0f, 44.0f}, 30,
                               w.noBest, gold);
        // Labels are centred by default, and these boxes differ in width, 420 against 520, so
        // centred texts would not line up on the left edge.
        for (ks::Text* t : {&title, &best, &none}) t->alignment = ks::TextAnchor::MiddleLeft;
        scored->HighscoreB = &best;
        scored->NoHighscore = &none.gameObject();
        scored->TextCoins = &coins;
    }
    // The cone panel, with a 10 s gauge that starts full each time the panel shows.
    ks::GameObject& conePanel = world.CreateObject(kConePanelName, &c);
    Rect(conePanel, {0.5f, 1.0f}, {0.0f, -200.0f}, {760.0f, 170.0f});
    conePanel.AddComponent<ks::Image>().color = Color(0.35f, 0.05f, 0.05f, 0.7f);
    Label(world, "Title", conePanel.transform(), {0.5f, 1.0f}, {0.0f, -10.0f}, {740.0f, 80.0f}, 52, w.cone,
          Color(1.0f, 0.8f, 0.3f));
    ks::GameObject& gauge = world.CreateObject("Gauge", &conePanel.transform());
    Rect(gauge, {0.5f, 0.0f}, {0.0f, 24.0f}, {600.0f, 40.0f});
    ks::Image& fill = gauge.AddComponent<ks::Image>();
    // A filled image can be drawn in part, which lets it serve as a gauge. The countdown is added
    // to the same object.
    fill.type = ks::ImageType::Filled;
    fill.color = Color(1.0f, 0.55f, 0.1f);
    Timer& countdown = gauge.AddComponent<Timer>();
    countdown.timeText =
        &Label(world, "Seconds", conePanel.transform(), {1.0f, 0.0f}, {-10.0f, 14.0f}, {80.0f, 60.0f}, 44);
    conePanel.SetActive(false);

    // Retry, Next and Menu along the bottom right, clear of the dials.
    LevelRetry& buttons = canvasObject.AddComponent<LevelRetry>();
    // The index is the distance from the start of the catalogue's array, so the third mission
    // gives 2. `mission` must refer to the element in that array; a copy would give a meaningless
    // number.
    buttons.mission = static_cast<std::size_t>(&mission - missions::kMissions.data());
    // The listeners outlive this call, so each captures its own copy of the handle and not a
    // reference to a local.
    const ks::Handle<LevelRetry> target = &buttons;
    // Buttons are 260 by 96. Next covers heights 40 to 136 and Retry starts at 150; Menu ends 320
    // from the right edge, clear of Next, which reaches 300.
    RideButton(world, "Retry", c, {-40.0f, 150.0f}, w.retry, [target] { target->Retry(); });
    RideButton(world, "Next", c, {-40.0f, 40.0f}, w.next, [target] { target->Next(); });
    RideButton(world, "Menu", c, {-320.0f, 40.0f}, w.menu, [target] { target->Menu(); });
    // The finish's fields are read back here, so this must follow the branch that set them. The
    // cone panel joins the list for both kinds of finish.
    if (auto* numbered = dynamic_cast<missions::NumberedFinish*>(&finish))
        buttons.panels = {numbered->PanelGanador, numbered->PanelPerdedor, &conePanel};
    if (auto* scored = dynamic_cast<missions::ScoredFinish*>(&finish))
        buttons.panels = {scored->PanelMeta, &conePanel};
    return canvasObject;
}

}  // namespace kickstand
