#pragma once
// The Shop scene's own controls: the Shop / Garage / Chest tabs (each shows its panel and preview
// stage and hides the others), "+5000" for testing purchases, and "Reset all" behind a confirmation.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace kickstand {

class HourlyReward;
class MagicCoins;
class VehicleManager;

class ShopTabs final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ShopTabs"; }

    enum Tab { kShop = 0, kGarage = 1, kChest = 2 };

    /// Per tab: its widgets and its preview stage.
    std::array<ks::Handle<ks::GameObject>, 3> panels;
    std::array<ks::Handle<ks::GameObject>, 3> stages;
    /// The tab buttons, lit while their tab shows.
    std::array<ks::Handle<ks::Button>, 3> buttons;
    ks::Handle<VehicleManager> carousel;
    ks::Handle<HourlyReward> chest;
    ks::Handle<MagicCoins> wallet;
    /// The "Reset all" confirmation.
    ks::Handle<ks::GameObject> confirmReset;
    /// The tab shown.
    int shown = kShop;
    /// Coins "+5000" adds.
    int grant = 5000;

    void Show(int tab);
    /// "+5000": adds to the balance and saves.
    void AddTestCoins();
    void AskReset();
    void CancelReset();
    /// Deletes every saved value and builds the scene again.
    void ConfirmReset();

    void Awake() override;
    void Start() override;
};

}  // namespace kickstand
