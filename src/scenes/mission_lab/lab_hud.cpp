#include "scenes/mission_lab/lab_hud.h"

#include <string>

#include "engine/core/number_format.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::GameObject;
using ks::TextAnchor;
using ks::Transform;
using ks::Vector2;

constexpr Color kBoard{0.06f, 0.08f, 0.12f, 0.72f};
constexpr Color kPanel{0.08f, 0.1f, 0.15f, 0.92f};
constexpr Color kInk{0.96f, 0.97f, 0.98f, 1.0f};
constexpr Color kMuted{0.7f, 0.75f, 0.82f, 1.0f};
constexpr Color kWin{0.35f, 0.9f, 0.45f, 1.0f};
constexpr Color kLose{1.0f, 0.45f, 0.35f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kButton{0.96f, 0.55f, 0.16f, 1.0f};

ks::RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    ks::RectTransform& r = o.AddComponent<ks::RectTransform>();
    r.SetAnchor(anchor);
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

ks::Text& Label(ks::World& w, Transform& parent, const std::string& name, const std::string& text,
                Vector2 topLeft, Vector2 size, int fontSize, Color color,
                TextAnchor alignment = TextAnchor::MiddleLeft) {
    GameObject& o = w.CreateObject(name, &parent);
    Place(o, {0, 1}, {0, 1}, topLeft, size);
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    t.horizontalOverflow = ks::HorizontalWrapMode::Overflow;
    t.raycastTarget = false;
    return t;
}

GameObject& Box(ks::World& w, Transform& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                Vector2 position, Vector2 size, Color color) {
    GameObject& o = w.CreateObject(name, &parent);
    Place(o, anchor, pivot, position, size);
    o.AddComponent<ks::Image>().color = color;
    return o;
}

ks::Button& Button(ks::World& w, Transform& parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& o = Box(w, parent, name, anchor, pivot, position, size, kButton);
    ks::Button& b = o.AddComponent<ks::Button>();
    b.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    Label(w, o.transform(), "Label", text, {0, 0}, size, 40, kInk, TextAnchor::MiddleCenter)
        .gameObject()
        .GetComponent<ks::RectTransform>()
        ->Stretch();
    return b;
}

/// A tick mark: a green square with a check drawn as two bars.
GameObject& Tick(ks::World& w, Transform& parent, const std::string& name, Vector2 topLeft, float size) {
    GameObject& o = Box(w, parent, name, {0, 1}, {0, 1}, topLeft, {size, size}, kWin);
    Label(w, o.transform(), "Check", "\u2713", {0, 0}, {size, size}, static_cast<int>(size * 0.8f), kInk,
          TextAnchor::MiddleCenter);
    o.SetActive(false);
    return o;
}

/// A centred panel with a title, hidden until a finish opens it, and its Retry button.
GameObject& Panel(ks::World& w, Transform& root, LabHud& hud, const std::string& name,
                  const std::string& title, Color titleColor, Vector2 size) {
    GameObject& p = Box(w, root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, size, kPanel);
    Label(w, p.transform(), "Title", title, {40, -24}, {size.x - 80, 80}, 64, titleColor);
    hud.retryButtons.push_back(
        &Button(w, p.transform(), "Retry", "Retry  \u232B", {0.5f, 0}, {0.5f, 0}, {0, 30}, {360, 96}));
    p.SetActive(false);
    return p;
}

ResultPanel NumberedPanel(ks::World& w, Transform& root, LabHud& hud, int mission, bool won,
                          const PlainFinishTuning& t) {
    const std::string n = std::to_string(mission);
    ResultPanel r;
    GameObject& p = Panel(w, root, hud, (won ? "PanelGanador" : "PanelPerdedor") + n,
                          won ? "Mission " + n + " passed!" : "Mission " + n + ": too slow",
                          won ? kWin : kLose, {760, 480});
    r.panel = &p;
    Label(w, p.transform(), "TimeCaption", "Your time", {40, -120}, {300, 60}, 40, kMuted);
    r.time = &Label(w, p.transform(), "TiempoMeta" + n, " ", {360, -112}, {360, 76}, 64, kInk);
    Label(w, p.transform(), "LimitCaption", "To beat  " + ks::FormatF(t.timeToBeat), {40, -196}, {660, 60},
          36, kMuted);
    if (won) {
        Label(w, p.transform(), "CoinsCaption", "Coins", {40, -256}, {300, 60}, 40, kMuted);
        r.coins = &Label(w, p.transform(), "TextCoins" + n, "0", {360, -252}, {360, 68}, 52, kGold);
    }
    return r;
}

T3Panel ScoredPanel(ks::World& w, Transform& root, LabHud& hud, const ScoredFinishTuning& t) {
    T3Panel r;
    GameObject& p = Panel(w, root, hud, "PanelMeta19", "T3 finished", kGold, {820, 680});
    r.panel = &p;
    Label(w, p.transform(), "TimeCaption", "Your time", {40, -120}, {300, 60}, 40, kMuted);
    r.time = &Label(w, p.transform(), "TiempoMeta19", " ", {360, -112}, {400, 76}, 64, kInk);
    for (int j = 0; j < 3; ++j) {
        const float y = -200.0f - 64.0f * static_cast<float>(j);
        r.ticks[j] = &Tick(w, p.transform(), "Tick3o" + std::to_string(j + 1), {40, y}, 52);
        Label(w, p.transform(), "Objective",
              "Beat " + ks::FormatF(t.timesToBeat[j]) + "   +" + std::to_string(t.rewards[j]), {112, y},
              {600, 52}, 40, kInk);
    }
    Label(w, p.transform(), "BestCaption", "Best", {40, -400}, {300, 60}, 40, kMuted);
    r.best = &Label(w, p.transform(), "HighscoreB3", " ", {360, -396}, {400, 68}, 52, kGold);
    Label(w, p.transform(), "CoinsCaption", "Coins", {40, -470}, {300, 60}, 40, kMuted);
    r.coins = &Label(w, p.transform(), "TextCoins19", " ", {360, -466}, {400, 68}, 52, kGold);
    return r;
}

}  // namespace

std::vector<ks::Handle<ks::GameObject>> LabHud::panels() const {
    std::vector<ks::Handle<ks::GameObject>> out;
    for (const ResultPanel& r : winners) out.push_back(r.panel);
    for (const ResultPanel& r : losers) out.push_back(r.panel);
    out.push_back(t3.panel);
    out.push_back(conePanel);
    return out;
}

LabHud BuildLabHud(ks::World& w, const MissionLabTuning& tuning) {
    LabHud hud;
    GameObject& canvasObject = w.CreateObject("LabCanvas");
    canvasObject.AddComponent<ks::Canvas>().sortingOrder = 5;
    canvasObject.AddComponent<ks::RectTransform>();
    GameObject& safe = w.CreateObject("SafeArea", &canvasObject.transform());
    safe.AddComponent<ks::RectTransform>().Stretch();
    safe.AddComponent<ks::SafeAreaFitter>();
    Transform& root = safe.transform();

    // The board, top left: each mission, its time, and what is still to win.
    GameObject& board = Box(w, root, "MissionBoard", {0, 1}, {0, 1}, {24, -110}, {620, 372}, kBoard);
    Transform& b = board.transform();
    const std::array<const char*, 3> names{"1  Straight", "6  Stop zone", "15 Stop, block"};
    for (std::size_t i = 0; i < 3; ++i) {
        const float y = -18.0f - 70.0f * static_cast<float>(i);
        Label(w, b, "Mission", names[i], {24, y}, {300, 60}, 40, kInk);
        hud.times[i] = &Label(w, b, "TextTime" + std::to_string(kLabNumbered[i]), "0.00", {330, y}, {150, 60},
                              44, kInk, TextAnchor::MiddleRight);
        GameObject& bonus = Label(w, b, "TextPrimary" + std::to_string(kLabNumbered[i]), "NEW", {500, y + 6},
                                  {100, 48}, 30, kGold)
                                .gameObject();
        hud.firstPass[i] = &bonus;
    }
    Label(w, b, "Mission", "T3 Gates", {24, -228}, {300, 60}, 40, kInk);
    hud.timeT3 =
        &Label(w, b, "TextTime19", "0.00", {330, -228}, {150, 60}, 44, kInk, TextAnchor::MiddleRight);
    for (int j = 0; j < 3; ++j)
        hud.ticksT3[j] = &Tick(w, b, "Tick3o" + std::to_string(j + 1) + "B", {500.0f + 36.0f * j, -236}, 30);
    Label(w, b, "BestCaption", "best", {24, -298}, {120, 56}, 36, kMuted);
    hud.bestT3 = &Label(w, b, "Highscore3", " ", {150, -298}, {330, 56}, 40, kGold, TextAnchor::MiddleRight);
    hud.noBestT3 =
        &Label(w, b, "NoHighscore", "no best yet", {150, -298}, {330, 56}, 36, kMuted).gameObject();

    hud.blockButton = &Button(w, root, "ActivarBlock15", "Block 15", {0, 1}, {0, 1}, {24, -500}, {260, 80});

    // The coin balance, top centre.
    GameObject& purse = Box(w, root, "CoinPurse", {0.5f, 1}, {0.5f, 1}, {0, -24}, {300, 84}, kBoard);
    Label(w, purse.transform(), "Coin", "\u25CF", {18, -8}, {60, 68}, 52, kGold);
    hud.coins = &Label(w, purse.transform(), "CoinsText", "0", {80, -8}, {200, 68}, 52, kInk,
                       TextAnchor::MiddleRight);

    for (std::size_t i = 0; i < 3; ++i) {
        const PlainFinishTuning& t = i == 0 ? tuning.mission1 : i == 1 ? tuning.mission6 : tuning.mission15;
        hud.winners[i] = NumberedPanel(w, root, hud, kLabNumbered[i], true, t);
        hud.losers[i] = NumberedPanel(w, root, hud, kLabNumbered[i], false, t);
    }
    hud.t3 = ScoredPanel(w, root, hud, tuning.t3);
    GameObject& cone = Panel(w, root, hud, "PanelColision", "Cone hit!", kLose, {700, 300});
    Label(w, cone.transform(), "Hint", "Ride the slalom clean", {40, -116}, {620, 60}, 40, kMuted);
    hud.conePanel = &cone;
    return hud;
}

}  // namespace kickstand
