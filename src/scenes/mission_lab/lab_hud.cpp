/*
 * Lays out the lab's whole HUD and returns handles to the parts that change, leaving the updating
 * to other code. BuildLabHud makes a canvas with a safe area inside it, then the mission board,
 * the block button, the coin purse and an area for the result panels. Small helpers stack up:
 * Button, Tick and Panel are made from Box and Label, and the result panels from Panel. The LabHud
 * is passed down while it is being filled, because Panel adds its Retry button to it.
 */
#include "scenes/mission_lab/lab_hud.h"

#include <string>

#include "engine/core/mathf.h"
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
constexpr Color kSlot{0.02f, 0.03f, 0.05f, 1.0f};

// The layout, in canvas units (1080 high): the board stands at the top left under the ESP read-out
// (12% of the screen's height); the result panels open in the area to its right, under the coin purse
// and above the dials (whose tops stand at 73% of the screen's height).
constexpr float kMargin = 24.0f;
// 12% of 1080 is 129.6, so this leaves about 14 units under the read-out.
constexpr float kBoardTop = 144.0f;
constexpr float kBoardWidth = 572.0f;
constexpr float kRow = 64.0f;
constexpr float kPurseHeight = 84.0f;
// Measured up from the bottom, unlike the dials' 73%: their tops are 27% up, which leaves 3%,
// about 32 units, between them and the panels.
constexpr float kResultAreaBottom = 0.3f;

ks::Text& Label(ks::World& w, Transform& parent, const std::string& name, const std::string& text,
                Vector2 topLeft, Vector2 size, int fontSize, Color color,
                TextAnchor alignment = TextAnchor::MiddleLeft) {
    GameObject& o = w.CreateObject(name, &parent);
    // Anchor and pivot are both the parent's top left, so a position's y is negative going down.
    // Every row and caption offset below counts on this.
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
    // The top-left placement is only provisional: Stretch then fits the label to the button, so
    // the centred text follows the button's rectangle.
    Label(w, o.transform(), "Label", text, {0, 0}, size, 40, kInk, TextAnchor::MiddleCenter)
        .gameObject()
        .GetComponent<ks::RectTransform>()
        ->Stretch();
    return b;
}

/// A tick mark over its box: the box, a light frame round a dark middle, reads as empty until the
/// green square with its check shows over it.
GameObject& Tick(ks::World& w, Transform& parent, const std::string& name, Vector2 topLeft, float size) {
    GameObject& slot = Box(w, parent, name + "Slot", {0, 1}, {0, 1}, topLeft, {size, size}, kInk);
    // At least 3 units, so a small tick keeps a visible frame: size 48 gives 4.32, while 28 would
    // give 2.52 and gets 3, leaving a dark middle of 22.
    const float frame = ks::Mathf::Max(3.0f, size * 0.09f);
    Box(w, slot.transform(), "Empty", {0, 1}, {0, 1}, {frame, -frame}, {size - 2 * frame, size - 2 * frame},
        kSlot);
    // A sibling made after the slot, so it covers the slot when shown. This square alone is
    // returned and switched; the slot stays visible behind it.
    GameObject& o = Box(w, parent, name, {0, 1}, {0, 1}, topLeft, {size, size}, kWin);
    Label(w, o.transform(), "Check", "\u2713", {0, 0}, {size, size}, static_cast<int>(size * 0.8f), kInk,
          TextAnchor::MiddleCenter);
    o.SetActive(false);
    return o;
}

/// A centred panel with a title, hidden until a finish opens it, and its Retry button.
GameObject& Panel(ks::World& w, Transform& area, LabHud& hud, const std::string& name,
                  const std::string& title, Color titleColor, Vector2 size) {
    GameObject& p = Box(w, area, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, kPanel);
    Label(w, p.transform(), "Title", title, {40, -20}, {size.x - 80, 72}, 56, titleColor);
    // Every panel adds one button, in build order: winner and loser alternate per mission, then
    // T3, then the cone. That isn't the order of panels(), so the two lists can't be matched by
    // index.
    hud.retryButtons.push_back(
        &Button(w, p.transform(), "Retry", "Retry  \u232B", {0.5f, 0}, {0.5f, 0}, {0, 24}, {360, 96}));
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
    Label(w, p.transform(), "TimeCaption", "Your time", {40, -110}, {300, 60}, 40, kMuted);
    r.time = &Label(w, p.transform(), "TiempoMeta" + n, " ", {360, -104}, {360, 72}, 60, kInk);
    // Written once from the tuning at build time; changing the time to beat afterwards leaves this
    // text as it was.
    Label(w, p.transform(), "LimitCaption", "To beat  " + ks::FormatF(t.timeToBeat), {40, -186}, {660, 56},
          36, kMuted);
    // Only the winning panel gets a coins label. On a losing panel r.coins stays unset, so check
    // it before use.
    if (won) {
        Label(w, p.transform(), "CoinsCaption", "Coins", {40, -250}, {300, 60}, 40, kMuted);
        r.coins = &Label(w, p.transform(), "TextCoins" + n, "0", {360, -246}, {360, 68}, 52, kGold);
    }
    return r;
}

T3Panel ScoredPanel(ks::World& w, Transform& root, LabHud& hud, const ScoredFinishTuning& t) {
    T3Panel r;
    GameObject& p = Panel(w, root, hud, "PanelMeta19", "T3 finished", kGold, {760, 612});
    r.panel = &p;
    Label(w, p.transform(), "TimeCaption", "Your time", {40, -104}, {300, 56}, 40, kMuted);
    r.time = &Label(w, p.transform(), "TiempoMeta19", " ", {360, -98}, {360, 68}, 60, kInk);
    for (int j = 0; j < 3; ++j) {
        // Rows at -176, -236 and -296: a 48 unit tick in each 60 unit step leaves 12 between them.
        const float y = -176.0f - 60.0f * static_cast<float>(j);
        r.ticks[j] = &Tick(w, p.transform(), "Tick3o" + std::to_string(j + 1), {40, y}, 48);
        Label(w, p.transform(), "Objective",
              "Beat " + ks::FormatF(t.timesToBeat[j]) + "   +" + std::to_string(t.rewards[j]), {112, y},
              {600, 48}, 40, kInk);
    }
    Label(w, p.transform(), "BestCaption", "Best", {40, -356}, {300, 56}, 40, kMuted);
    r.best = &Label(w, p.transform(), "HighscoreB3", " ", {360, -352}, {360, 60}, 48, kGold);
    Label(w, p.transform(), "CoinsCaption", "Coins", {40, -416}, {300, 56}, 40, kMuted);
    r.coins = &Label(w, p.transform(), "TextCoins19", " ", {360, -412}, {360, 60}, 48, kGold);
    return r;
}

}  // namespace

// All eight panels: three winners, three losers, T3's and the cone's. A panel added to the HUD
// must be added here too, or code that goes through this list will miss it.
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
    const float boardHeight = 5.0f * kRow + 2.0f * 14.0f;
    GameObject& board = Box(w, root, "MissionBoard", {0, 1}, {0, 1}, {kMargin, -kBoardTop},
                            {kBoardWidth, boardHeight}, kBoard);
    Transform& b = board.transform();
    // Top edge of a row, counted from 0: row 0 at -14, row 3 at -206, row 4 at -270. Five rows end
    // at -334, which leaves the same 14 units above the board's lower edge at -348.
    const auto rowTop = [](int row) { return -14.0f - kRow * static_cast<float>(row); };
    // Must keep the order of kLabNumbered, as must the choice of tuning for the result panels
    // further down: all three are matched by index.
    const std::array<const char*, 3> names{"1  Straight", "6  Stop zone", "15 Stop, block"};
    for (std::size_t i = 0; i < 3; ++i) {
        const float y = rowTop(static_cast<int>(i));
        Label(w, b, "Mission", names[i], {20, y}, {290, kRow}, 40, kInk);
        hud.times[i] = &Label(w, b, "TextTime" + std::to_string(kLabNumbered[i]), "0.00", {310, y},
                              {140, kRow}, 44, kInk, TextAnchor::MiddleRight);
        // The object is kept rather than its text, so the whole mark can be shown or hidden.
        GameObject& bonus = Label(w, b, "TextPrimary" + std::to_string(kLabNumbered[i]), "NEW", {466, y},
                                  {kBoardWidth - 466 - 12, kRow}, 34, kGold)
                                .gameObject();
        hud.firstPass[i] = &bonus;
    }
    Label(w, b, "Mission", "T3 Gates", {20, rowTop(3)}, {290, kRow}, 40, kInk);
    hud.timeT3 =
        &Label(w, b, "TextTime19", "0.00", {310, rowTop(3)}, {140, kRow}, 44, kInk, TextAnchor::MiddleRight);
    // Ticks start at 466, 498 and 530, 4 units apart, and end at 558, inside the board's 572. The
    // 18 centres a 28 unit tick in the 64 unit row.
    for (int j = 0; j < 3; ++j)
        hud.ticksT3[j] = &Tick(w, b, "Tick3o" + std::to_string(j + 1) + "B",
                               {466.0f + 32.0f * static_cast<float>(j), rowTop(3) - 18.0f}, 28);
    Label(w, b, "BestCaption", "best", {20, rowTop(4)}, {120, kRow}, 36, kMuted);
    hud.bestT3 =
        &Label(w, b, "Highscore3", " ", {140, rowTop(4)}, {310, kRow}, 40, kGold, TextAnchor::MiddleRight);
    // Takes the same place as the best time, whose text starts as a blank, so the two don't
    // overlap at first. Hide this one once a best is written.
    hud.noBestT3 =
        &Label(w, b, "NoHighscore", "no best yet", {140, rowTop(4)}, {310, kRow}, 36, kMuted).gameObject();

    hud.blockButton = &Button(w, root, "ActivarBlock15", "Block 15", {0, 1}, {0, 1},
                              {kMargin, -(kBoardTop + boardHeight + kMargin)}, {260, 80});

    // The coin balance, top centre.
    GameObject& purse =
        Box(w, root, "CoinPurse", {0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {300, kPurseHeight}, kBoard);
    Label(w, purse.transform(), "Coin", "\u25CF", {18, -8}, {60, 68}, 52, kGold);
    hud.coins = &Label(w, purse.transform(), "CoinsText", "0", {80, -8}, {200, 68}, 52, kInk,
                       TextAnchor::MiddleRight);

    // Where the result panels open, each centred: right of the board, under the purse, over the dials.
    GameObject& areaObject = w.CreateObject("ResultArea", &root);
    ks::RectTransform& area = areaObject.AddComponent<ks::RectTransform>();
    // The anchors span the full width and the top 70% of the safe area, so sizeDelta is added to
    // that span rather than being a size. Left is 24 + 572 + 24 = 620 and top 24 + 84 + 24 = 132.
    // At a height of 1080 that leaves 756 - 132 = 624 units, just enough for T3's 612 unit panel.
    area.anchorMin = {0.0f, kResultAreaBottom};
    area.anchorMax = {1.0f, 1.0f};
    area.pivot = {0.0f, 1.0f};
    const float left = kMargin + kBoardWidth + kMargin, top = kMargin + kPurseHeight + kMargin;
    area.anchoredPosition = {left, -top};
    area.sizeDelta = {-(left + kMargin), -top};
    Transform& results = areaObject.transform();

    for (std::size_t i = 0; i < 3; ++i) {
        const PlainFinishTuning& t = i == 0 ? tuning.mission1 : i == 1 ? tuning.mission6 : tuning.mission15;
        hud.winners[i] = NumberedPanel(w, results, hud, kLabNumbered[i], true, t);
        hud.losers[i] = NumberedPanel(w, results, hud, kLabNumbered[i], false, t);
    }
    hud.t3 = ScoredPanel(w, results, hud, tuning.t3);
    // Panel also gives this one a Retry button and hides it, so only the hint is added here.
    GameObject& cone = Panel(w, results, hud, "PanelColision", "Cone hit!", kLose, {700, 320});
    Label(w, cone.transform(), "Hint", "Ride the slalom clean", {40, -116}, {620, 60}, 40, kMuted);
    hud.conePanel = &cone;
    return hud;
}

}  // namespace kickstand
