#pragma once
// The reward chest's panel: a procedural chest (hinged lid, gold bands, a glow inside, a coin burst)
// on a preview stage, the countdown "HH:MM:SS" and its bar, the claim button and the reward wallet's
// balance. HourlyReward and PlayerData ride on the panel's root, which must stay active for the count
// to run; `dialog` (the visible page) is what HourlyReward::ShowHideDialog shows and hides.
//
// The chest is a clip player with "idle", "excited" and "clicked"; "clicked" opens the lid and fires
// EndAnim (coins fly) and RewardUser (the prize is paid) on its AnimEndEvent.
//
// Expects: a canvas widget to build under. Toggle `stage.root` with the page.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "scenes/prefabs/bike_preview.h"

namespace ks {
class Animation;
class Button;
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class HourlyReward;
class PlayerData;

struct ChestPanelOptions {
    PreviewStageOptions stage{"ChestStage", {60.0f, -50.0f, 0.0f}, {0.2f, 0.2f, 0.6f, 0.45f}, 4.0f, 2.0f,
                              0.0f};
    /// The wait (min).
    float rewardMinutes = 60.0f;
    std::vector<int32_t> prizes{50, 100, 150, 250};
    /// Count only while the app runs.
    bool reward4ScreenOn = false;
};

struct ChestPanel {
    /// "ChestPanel": carries HourlyReward and PlayerData.
    ks::Handle<ks::GameObject> root;
    /// "ChestPage": the countdown, bar, claim button and wallet label.
    ks::Handle<ks::GameObject> dialog;
    ks::Handle<HourlyReward> reward;
    ks::Handle<PlayerData> wallet;
    ks::Handle<ks::Animation> chest;
    ks::Handle<ks::GameObject> lid;
    ks::Handle<ks::GameObject> coinBurst;
    ks::Handle<ks::Button> claimButton;
    PreviewStage stage;
};

ChestPanel BuildChestPanel(ks::World& world, ks::Transform& uiParent, const ChestPanelOptions& options = {});

}  // namespace kickstand
