/*
 * Builds the canvas objects of the replay's HUD and stores pointers to them in the LevelReplay,
 * which drives them afterwards. The split label and the restart button sit directly on the canvas;
 * the plot, its two buttons and the export line hang under one results object, so a single
 * SetActive shows or hides them together. The replay's recorder and the restart component must
 * already be in place, because both are looked up here once.
 */
#include "scenes/level/level_replay_hud.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/level/level_replay.h"
#include "scenes/level/level_replay_restart.h"
#include "scenes/level/level_replay_splits.h"
#include "scenes/prefabs/results_plot.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

namespace {

// Returns the button without a listener, so that each caller attaches its own action.
ks::Button& HudButton(ks::World& world, ks::Transform& parent, const std::string& name,
                      const std::string& text, ks::Vector2 anchor, ks::Vector2 pivot, ks::Vector2 position) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    ks::Place(o, anchor, pivot, position, {250.0f, 84.0f});
    o.AddComponent<ks::Image>().color = ks::Color(0.08f, 0.1f, 0.14f, 0.8f);
    ks::Button& button = o.AddComponent<ks::Button>();
    ui::MakeLabel(world, o.transform(), "Label", text, 38);
    return button;
}

}  // namespace

void BuildLevelReplayHud(ks::World& world, LevelReplay& replay) {
    ks::GameObject& canvas = ui::MakeCanvas(world, kReplayHudName, 6);
    ks::Transform& c = canvas.transform();

    ks::GameObject& splitObject = world.CreateObject("Split", &c);
    ks::Place(splitObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -175.0f}, {800.0f, 72.0f});
    ks::Text& split = splitObject.AddComponent<ks::Text>();
    split.fontSize = 52;
    split.alignment = ks::TextAnchor::MiddleCenter;
    LevelSplits& splits = canvas.AddComponent<LevelSplits>();
    splits.label = &split;
    splits.recorder = replay.recorder;
    replay.splits = &splits;

    const ks::Handle<LevelInstantRestart> restart = replay.gameObject().GetComponent<LevelInstantRestart>();
    HudButton(world, c, "RestartRunButton", "Restart", {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -130.0f})
        .onClick.AddListener([restart] { restart->RestartRun(); });

    ks::GameObject& results = world.CreateObject(kReplayResultsName, &c);
    // A zero-sized rectangle in the canvas's bottom left corner: the children's offsets below are
    // therefore plain distances from that corner.
    ks::Place(results, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    ks::Transform& r = results.transform();
    replay.plot = &BuildResultsPlot(world, r, {30.0f, 30.0f});
    const ks::Handle<LevelReplay> target = &replay;
    // The buttons stand 16 units above the plot's top edge. Each is 250 wide, so one at x = 30
    // ends at 280 and the next at 300 leaves a gap of 20.
    const float above = 30.0f + ResultsPlot::kSize.y + 16.0f;
    HudButton(world, r, "Replay", "Replay", {0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, above})
        .onClick.AddListener([target] { target->WatchReplay(); });
    HudButton(world, r, "Export", "Export", {0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, above})
        .onClick.AddListener([target] { target->Export(); });
    replay.exportLine = &ui::MakeLabelAt(world, r, "ExportPath", " ", 26, {30.0f, above + 100.0f},
                                         {1400.0f, 44.0f}, ks::TextAnchor::MiddleLeft, ui::kMuted);
    // Anchor and pivot both move to the bottom left, so the label's position is measured as the
    // buttons' are; above + 100 then clears their height of 84 by 16.
    replay.exportLine->GetComponent<ks::RectTransform>()->SetAnchor({0.0f, 0.0f});
    replay.exportLine->GetComponent<ks::RectTransform>()->pivot = {0.0f, 0.0f};
    replay.results = &results;
    results.SetActive(false);
}

}  // namespace kickstand
