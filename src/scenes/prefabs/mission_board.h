#pragma once
// The mission board of the menu's Missions page: the 16 numbered missions in their seven groups (a
// mark on each passed mission and on each finished group, later missions of a group locked behind a
// padlock until the one before is passed) and the nine T missions with a mark per objective met, the
// motocross ones covered until bike 3 is bought. ShowPass shows the marks and unlocks.
//
// A press chooses the mission (Cargar1, then "Pruebas" through PonerPubliEnPruebas) and shows its card:
// the times to beat (data/level/missions.json), the best time, what passing pays; the card's Ride loads
// the "Level" through MagicUI.
//
// The chooser and the mode switch stand on their own object, "MissionLauncher", awake while the page is
// closed, so free-ride buttons can clear the choice (CargarCity, FreeMode).
//
// Expects: a widget to build under (stretched over a page of a canvas 1080 units high, at least 1440
// wide) and the scene's MagicUI. The board's texts follow the given language switch.

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "missions/level_mission_times.h"
#include "missions/level_missions.h"

namespace kickstand {

class Cargar1;
class MagicLanguages;
class MagicUI;
class PonerPubliEnPruebas;
class PruebasSoloMotocross;
class ShowPass;

/// The board's presses and its card.
class MissionBoard final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MissionBoard"; }

    /// The card and its lines.
    ks::Handle<ks::GameObject> card;
    ks::Handle<ks::Text> title, status, times, reward;
    /// The mission the card shows (launcher index), or -1.
    int chosen = -1;
    /// The board's labels in English and Spanish (one pair per index), and the switch they follow.
    std::vector<ks::Handle<ks::GameObject>> english, spanish;
    ks::Handle<MagicLanguages> language;
    /// Times to beat and rewards, read at creation.
    LevelMissionTable missions{};

    /// Button operation: the argument is the mission's id ("1" ... "16", "T1" ... "T9").
    void Choose(const std::string& id);
    void CloseCard(const std::string& ignored = {});

    void Awake() override;
    void Update() override;
    /// Leaving the page puts the card away.
    void OnDisable() override { CloseCard(); }

private:
    int Language() const;
    void Fill(std::size_t mission);
};

/// A padlock that shows while its button is not usable.
class LockBadge final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LockBadge"; }
    ks::Handle<ks::Button> button;
    ks::Handle<ks::GameObject> padlock;
    void Update() override;
};

struct MissionBoardView {
    ks::Handle<ks::GameObject> root;
    ks::Handle<MissionBoard> board;
    ks::Handle<ShowPass> passes;
    ks::Handle<Cargar1> chooser;
    ks::Handle<PonerPubliEnPruebas> mode;
    ks::Handle<PruebasSoloMotocross> motocross;
    /// The mission buttons by launcher index ("B1" ... "B16", "BT1" ... "BT9").
    std::array<ks::Handle<ks::Button>, kLevelMissionCount> buttons;
    ks::Handle<ks::Button> ride, close;
};

MissionBoardView BuildMissionBoard(ks::World& world, ks::Transform& parent, ks::Handle<MagicUI> loader,
                                   ks::Handle<MagicLanguages> language = {});

}  // namespace kickstand
