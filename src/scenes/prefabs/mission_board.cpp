/*
 * Builds the mission page and runs its card. BuildMissionBoard creates the components first, then
 * a Builder lays out the rows and stores the buttons, marks and covers in the handles of those
 * components and of the returned view. A press runs three bound operations, the last of which is
 * MissionBoard::Choose; Fill then writes the card from the mission table and the saved prefs.
 * LockBadge and the label language are polled in Update, so whatever changes a button or the
 * language needs no call into this code.
 */
#include "scenes/prefabs/mission_board.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "menus/language_pairs.h"
#include "menus/magic_languages.h"
#include "menus/menu_navigator.h"
#include "missions/cargar1.h"
#include "missions/magic_ui.h"
#include "missions/mission_catalogue.h"
#include "missions/pruebas_mode.h"
#include "missions/pruebas_solo_motocross.h"
#include "missions/show_pass.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "scenes/prefabs/shop_widgets.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

namespace {

using ks::Button;
using ks::Color;
using ks::GameObject;
using ks::Transform;
using ks::Vector2;
using ks::World;

// Every target a thumb's width on the phones the game targets (canvas 1080 units high).
constexpr float kCell = 150.0f;
// Serves both as the space between cells and as the padding inside a group's panel.
constexpr float kGap = 8.0f;
constexpr float kGroupGap = 20.0f;
constexpr Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Color kGroupBack{0.12f, 0.14f, 0.20f, 1.0f};
constexpr Color kMarkBack{0.28f, 0.30f, 0.36f, 1.0f};
// The groups of numbered missions, first and last, in three rows (1-2, 3-5, 6-7) that fit a 4:3 screen.
constexpr std::array<std::array<int, 2>, 7> kGroups{
    {{1, 3}, {4, 6}, {7, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 16}}};
// The T missions that need bike 3.
constexpr int kMotocross[] = {5, 7, 9};

// Fills the first "{0}" of a text with the value; a text without the marker comes back unchanged.
// The text is taken by value, so the menu's own copy keeps its marker.
std::string Replace(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Rounds to the given decimals: 83.46 with one decimal gives "83.5", 90 with none gives "90".
std::string Seconds(float s, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(s));
    return buf;
}

// Makes a square picture placed from the parent's centre. It takes no raycasts, so a press on a
// mark reaches the button beneath it.
GameObject& Mark(World& w, Transform& parent, const std::string& name, Vector2 at, float size, Color c,
                 std::shared_ptr<ks::Texture2D> picture) {
    GameObject& m = w.CreateObject(name, &parent);
    ks::Place(m, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {size, size});
    ks::Image& i = m.AddComponent<ks::Image>();
    i.color = c;
    i.sprite = std::move(picture);
    i.raycastTarget = false;
    return m;
}

// Holds references for the length of one build, so the components and the view must exist before
// it and outlive it. The order of calls matters: MotocrossLock looks up buttons that TRow has
// stored.
struct Builder {
    World& w;
    MissionBoard& board;
    MissionBoardView& view;
    ShowPass& passes;
    Cargar1& chooser;
    PonerPubliEnPruebas& mode;

    // Adds one entry to both lists, keeping an English label and its Spanish twin at the same
    // index, as ApplyLanguage is given them.
    void Pair(Transform& parent, std::string_view key, int size, Vector2 at, Vector2 box,
              ks::TextAnchor align = ks::TextAnchor::MiddleCenter, Color color = ui::kInk) {
        ui::TextPairs pairs;
        const ui::TextPair p = ui::MakeTextPairAt(w, parent, key, size, at, box, pairs, align, color);
        board.english.push_back(p.english);
        board.spanish.push_back(p.spanish);
    }

    // A mission's button: it chooses the mission, marks it for the missions mode and opens the card.
    Button& MissionButton(Transform& parent, std::size_t mission, Vector2 at) {
        // The id forms both the object name and the operation name: "T5" gives "BT5" and
        // "CargarNivelT5", so the chooser's operations have to be named after the ids.
        const std::string id(LevelMissionId(mission));
        Button& b = ui::MakeButton(w, parent, "B" + id, at, {kCell, kCell});
        ui::MakeLabel(w, b.transform(), "Label", id, 52);
        ui::Bind(b, chooser, "CargarNivel" + id);
        ui::Bind(b, mode, "pruebas");
        ui::Bind(b, board, "Choose", id);
        view.buttons[mission] = &b;
        return b;
    }

    // Starts the button unusable and adds a padlock that follows its interactable flag. Setting
    // that flag is enough to unlock it; LockBadge then hides the padlock.
    void Lock(Button& b) {
        b.interactable = false;
        LockBadge& lock = b.gameObject().AddComponent<LockBadge>();
        lock.button = &b;
        lock.padlock = &ui::MakePadlock(w, b.transform(), "Candado",
                                        {kCell * 0.5f - 26.0f, kCell * 0.5f - 26.0f}, 40.0f);
    }

    // The cells, the gaps between them and one gap of padding at either end: missions 1 to 3 take
    // 450 + 16 + 16 = 482 units, the single mission 16 takes 150 + 0 + 16 = 166.
    float GroupWidth(int first, int last) const {
        const int n = last - first + 1;
        return static_cast<float>(n) * kCell + static_cast<float>(n - 1) * kGap + 2.0f * kGap;
    }

    // Centres a row of groups by adding up their widths first and then placing them from the left
    // edge. Group indices count from zero here, while the object names count from one.
    void NumberedRow(Transform& parent, int fromGroup, int toGroup, float y) {
        float width = 0.0f;
        for (int g = fromGroup; g <= toGroup; ++g)
            width +=
                GroupWidth(kGroups[static_cast<std::size_t>(g)][0], kGroups[static_cast<std::size_t>(g)][1]) +
                (g > fromGroup ? kGroupGap : 0.0f);
        // For groups 0 and 1 the width is 482 + 20 + 482 = 984, so x starts at -492; the panels
        // are centred at -251 and 251.
        float x = -width * 0.5f;
        const std::shared_ptr<ks::Texture2D> coin = shop_ui::CoinIcon();
        const std::shared_ptr<ks::Texture2D> disc = shop_ui::Disc();
        for (int g = fromGroup; g <= toGroup; ++g) {
            const auto [first, last] = kGroups[static_cast<std::size_t>(g)];
            const float gw = GroupWidth(first, last);
            GameObject& group = ui::MakePanel(w, parent, "Group" + std::to_string(g + 1), {x + gw * 0.5f, y},
                                              {gw, kCell + 2 * kGap}, kGroupBack);
            group.GetComponent<ks::Image>()->raycastTarget = false;
            for (int n = first; n <= last; ++n) {
                // Button centres relative to the group's centre: in a 482 wide group they fall at
                // -158, 0 and 158.
                const float bx =
                    -gw * 0.5f + kGap + kCell * 0.5f + static_cast<float>(n - first) * (kCell + kGap);
                const std::size_t mission = static_cast<std::size_t>(n - 1);
                Button& b = MissionButton(group.transform(), mission, {bx, 0.0f});
                passes.B[mission] = &b;
                GameObject& mark = Mark(w, b.transform(), "Pass" + std::to_string(n),
                                        {-kCell * 0.5f + 24.0f, -kCell * 0.5f + 24.0f}, 34.0f, kGold, disc);
                mark.SetActive(false);
                passes.Pass[mission] = &mark;
                // The first mission of a group starts open; the others wait for their button to be
                // made interactable. A group of one, such as mission 16, has no lock.
                if (n != first) Lock(b);
            }
            // The group's mark sits on its top right corner, over the buttons.
            GameObject& groupMark =
                Mark(w, group.transform(), "B" + std::to_string(g + 1) + "Passed",
                     {gw * 0.5f - 4.0f, kCell * 0.5f + kGap - 4.0f}, 56.0f, Color::white(), coin);
            groupMark.SetActive(false);
            passes.BPassed[static_cast<std::size_t>(g)] = &groupMark;
            x += gw + kGroupGap;
        }
    }

    // Lays out T1 to T9, which follow the numbered missions in the launcher index. The row is 9 *
    // 150 + 8 * 8 = 1414 units wide, so the button centres run from -632 to 632 in steps of 158.
    void TRow(Transform& parent, float y) {
        const float step = kCell + kGap;
        const float width = 9.0f * kCell + 8.0f * kGap;
        const std::shared_ptr<ks::Texture2D> disc = shop_ui::Disc();
        for (int k = 1; k <= 9; ++k) {
            const std::size_t mission = kNumberedMissionCount + static_cast<std::size_t>(k - 1);
            const float x = -width * 0.5f + kCell * 0.5f + static_cast<float>(k - 1) * step;
            GameObject& slot = w.CreateObject("SlotT" + std::to_string(k), &parent);
            // The slot is 60 units taller than the button, and the button is raised by 30 to touch
            // its top, which leaves the free strip below for the marks.
            ks::Place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {kCell, kCell + 60.0f});
            Button& b = MissionButton(slot.transform(), mission, {0.0f, 30.0f});
            // Three marks under the button, one per objective, over dim places.
            for (int o = 1; o <= 3; ++o) {
                // Objectives 1, 2 and 3 land at x = -42, 0 and 42. The dim place and the gold mark
                // share this position, and the gold one starts hidden.
                const Vector2 at{static_cast<float>(o - 2) * 42.0f, -kCell * 0.5f - 8.0f};
                Mark(w, slot.transform(), "Place" + std::to_string(o), at, 32.0f, kMarkBack, disc);
                GameObject& m =
                    Mark(w, slot.transform(), "Pass" + std::to_string(k) + "o" + std::to_string(o), at, 32.0f,
                         kGold, disc);
                m.SetActive(false);
                passes.PassT[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(o - 1)] = &m;
            }
            (void)b;
        }
    }

    // The covers of the motocross missions, each with a padlock, until bike 3 is bought.
    void MotocrossLock(PruebasSoloMotocross& lock) {
        ks::Handle<GameObject>* blocks[] = {&lock.block, &lock.block2, &lock.block3};
        ks::Handle<Button>* buttons[] = {&lock.BT5, &lock.BT7, &lock.BT9};
        for (int i = 0; i < 3; ++i) {
            // The launcher index counts from zero, so T5 is found at kNumberedMissionCount + 4.
            const std::size_t mission = kNumberedMissionCount + static_cast<std::size_t>(kMotocross[i] - 1);
            Button& b = *view.buttons[mission];
            // The cover below lets raycasts through, so it is this flag that stops presses, not
            // the cover.
            b.interactable = false;
            GameObject& cover =
                ui::MakePanel(w, b.transform(), i == 0 ? "block" : "block" + std::to_string(i + 1), {0, 0},
                              {kCell, kCell}, Color(0.05f, 0.06f, 0.09f, 0.55f));
            cover.GetComponent<ks::Image>()->raycastTarget = false;
            // In the corner, as on the numbered missions, so the mission's name stays readable.
            ui::MakePadlock(w, cover.transform(), "Candado", {kCell * 0.5f - 26.0f, kCell * 0.5f - 26.0f},
                            40.0f);
            *blocks[i] = &cover;
            *buttons[i] = &b;
        }
    }

    // The card hangs under a dimming panel, and it is that panel which board.card refers to, so
    // showing or hiding it takes the whole card along.
    void Card(Transform& parent, MagicUI& loader) {
        GameObject& dim = ui::MakePanel(w, parent, "MissionCard", {}, {}, Color(0.0f, 0.0f, 0.0f, 0.6f));
        GameObject& card =
            ui::MakePanel(w, dim.transform(), "Card", {0, 0}, {940, 620}, Color(0.10f, 0.12f, 0.17f, 1.0f));
        Transform& c = card.transform();
        // These four lines stay empty until Fill writes them, and they are not part of the
        // language lists.
        board.title = &ui::MakeLabelAt(w, c, "CardTitle", "", 64, {0, 220}, {860, 100});
        board.status = &ui::MakeLabelAt(w, c, "CardStatus", "", 40, {0, 120}, {860, 70},
                                        ks::TextAnchor::MiddleCenter, ui::kMuted);
        board.times = &ui::MakeLabelAt(w, c, "CardTimes", "", 44, {0, 40}, {860, 70});
        board.reward = &ui::MakeLabelAt(w, c, "CardReward", "", 44, {0, -40}, {860, 70},
                                        ks::TextAnchor::MiddleCenter, kGold);
        ui::TextPairs pairs;
        Button& ride =
            ui::MakeTextButton(w, c, "Ride", "ride", {170, -200}, {300, kCell}, pairs, ui::kAccent, 48);
        ui::Bind(ride, loader, "CargarScena", "Level");
        Button& close = ui::MakeTextButton(w, c, "Close", "close", {-170, -200}, {300, kCell}, pairs);
        ui::Bind(close, board, "CloseCard");
        // The two button captions join the board's own label lists, so the same ApplyLanguage call
        // in Update switches them.
        for (const ui::TextPair& p : pairs.pairs()) {
            board.english.push_back(p.english);
            board.spanish.push_back(p.spanish);
        }
        NavigationLayer& layer = dim.AddComponent<NavigationLayer>();
        layer.priority = 4;
        layer.first = &ride;
        dim.SetActive(false);
        board.card = &dim;
        view.ride = &ride;
        view.close = &close;
    }
};

}  // namespace

// Mirrors the button's state by polling. The padlock must be a separate object from the one
// carrying this component, or hiding it would stop the updates that show it again.
void LockBadge::Update() {
    if (!button || !padlock) return;
    const bool locked = !button->interactable;
    // Touches the padlock only on a change, not on each update.
    if (padlock->activeSelf() != locked) padlock->SetActive(locked);
}

// The names registered here are the strings that MissionButton and Card bind, so both sides have
// to change together.
void MissionBoard::Awake() {
    RegisterOperation("Choose", &MissionBoard::Choose);
    RegisterOperation("CloseCard", &MissionBoard::CloseCard);
    missions = LoadLevelMissionTimes();
}

// Without a language switch the board falls back to English, for its labels as well as for the
// card.
int MissionBoard::Language() const {
    if (language) return language->langaugeINT;
    return kEnglish;
}

void MissionBoard::Update() {
    ApplyLanguage(Language(), english, spanish);
}

// An unknown id changes nothing: the previous choice and the card stay as they are. The lines are
// filled before the card is shown, so it does not appear with the last mission's texts.
void MissionBoard::Choose(const std::string& id) {
    const std::optional<std::size_t> mission = FindLevelMission(id);
    if (!mission) return;
    chosen = static_cast<int>(*mission);
    Fill(*mission);
    if (card) card->SetActive(true);
}

// Hides the card and leaves chosen and the texts alone. The unused argument gives it the same
// signature as Choose for registration.
void MissionBoard::CloseCard(const std::string& /*ignored*/) {
    if (card) card->SetActive(false);
}

// Writes the card in the language current at the press. Numbered missions have one time and one
// reward and return early; the T missions go on to list a best time and several objectives. Both
// table lookups use at(), which throws on an index out of range.
void MissionBoard::Fill(std::size_t index) {
    const bool es = Language() == kSpanish;
    auto text = [es](std::string_view key) -> const std::string& {
        const ui::MenuText& t = ui::TextFor(key);
        return es ? t.es : t.en;
    };
    const missions::Mission& m = missions::kMissions.at(index);
    const LevelMissionTimes& t = missions.at(index);
    if (title) title->text = Replace(text("card_mission"), std::string(m.id));
    if (m.kind == missions::MissionKind::Numbered) {
        const bool passed = SavedPrefs::GetInt(m.passed[0], 0) == 1;
        if (status) status->text = text(passed ? "card_passed" : "card_not_passed");
        if (times) times->text = Replace(text("card_time"), Seconds(t.timeToBeat.front(), 0));
        // The amount shown is what the next pass pays: firstPass until the mission's saved flag is
        // 1, laterPass from then on.
        if (reward)
            reward->text = Replace(text("card_reward"), std::to_string(passed ? t.laterPass : t.firstPass));
        return;
    }
    const float best = SavedPrefs::GetFloat(m.bestTime, missions::kNoBestTime);
    // A missing pref reads as kNoBestTime, so that value, anything above it and anything not above
    // zero are shown as having no best time.
    const bool hasBest = best > 0.0f && best < missions::kNoBestTime;
    if (status)
        status->text = Replace(text("card_best"), hasBest ? Seconds(best, 1) + " s" : text("card_no_best"));
    std::string goals, pays;
    for (std::size_t o = 0; o < t.timeToBeat.size(); ++o) {
        if (o > 0) {
            goals += " / ";
            pays += " / ";
        }
        goals += Seconds(t.timeToBeat[o], 0);
        // Saved flags are looked up for the first three objectives; a further one would count as
        // not met. With only the first of three met, the line shows zeroCoins, then the rewards of
        // the second and third.
        const bool met = o < 3 && SavedPrefs::GetInt(m.passed[o], 0) == 1;
        pays += std::to_string(met ? t.zeroCoins : t.objectiveRewards.at(o));
    }
    if (times) times->text = Replace(text("card_objectives"), goals);
    if (reward) reward->text = Replace(text("card_reward"), pays);
}

// Creates the page under parent and returns handles to its pieces. The language handle may be left
// empty, which gives English texts.
MissionBoardView BuildMissionBoard(World& world, Transform& parent, ks::Handle<MagicUI> loader,
                                   ks::Handle<MagicLanguages> language) {
    MissionBoardView view;
    GameObject& root = world.CreateObject("MissionBoard", &parent);
    root.AddComponent<ks::RectTransform>().Stretch();
    view.root = &root;
    // The chooser and the mode switch stay awake while the page is closed, for the free-ride buttons.
    GameObject& launcher = world.CreateObject("MissionLauncher");
    view.chooser = launcher.AddComponent<Cargar1>();
    view.mode = launcher.AddComponent<PonerPubliEnPruebas>();
    view.passes = root.AddComponent<ShowPass>();
    view.board = root.AddComponent<MissionBoard>();
    view.board->language = language;
    // The handles are dereferenced here, so the five components above must have been added by now.
    Builder b{world, *view.board, view, *view.passes, *view.chooser, *view.mode};
    Transform& r = root.transform();
    // The rows are 168 units apart and a group panel is 150 + 16 = 166 high, which leaves 2 units
    // between them.
    b.NumberedRow(r, 0, 1, 280);
    b.NumberedRow(r, 2, 4, 112);
    b.NumberedRow(r, 5, 6, -56);
    b.Pair(r, "board_timed", 36, {0, -152}, {1300, 40}, ks::TextAnchor::MiddleCenter, ui::kMuted);
    b.TRow(r, -285);
    view.motocross = root.AddComponent<PruebasSoloMotocross>();
    // Must come after TRow, which stores the buttons of T5, T7 and T9 that get covered here.
    b.MotocrossLock(*view.motocross);
    // Without a loader there is no card, and view.ride and view.close stay empty. Choose,
    // CloseCard and Fill check their handles, so presses still select a mission.
    if (MagicUI* l = loader.get()) b.Card(r, *l);
    return view;
}

}  // namespace kickstand
