#pragma once
// The shop carousel: one bike shown at a time, browse buttons, and a buy button that shows the price
// (with a coin icon and a pulse) or "已选择" for a bike the player owns. Browsing onto an owned bike
// selects it; buying pays through the wallet and records ownership and selection in one saved change.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace kickstand {

class MagicCoins;

/// The buy button's text over a bike the player owns ("selected").
inline constexpr std::string_view kSelectedLabel = "已选择";
/// The log line of a purchase the balance cannot cover ("not enough coins").
inline constexpr std::string_view kNotEnoughCoins = "金币不足";

class VehicleManager final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "VehicleManager"; }

    /// The bike models by bike index; exactly one is active.
    std::vector<ks::Handle<ks::GameObject>> vehicles;
    /// Prices by bike index (coins); from data/shop.json when the scene sets none.
    std::vector<int32_t> coinsToSubtracts;
    ks::Handle<MagicCoins> magicCoins;
    ks::Handle<ks::Button> BuyButton;
    /// The first label inside BuyButton, taken at creation.
    ks::Handle<ks::Text> buyButtonText;
    ks::Handle<ks::GameObject> ImageCoin;
    ks::Handle<ks::GameObject> NoMoneyHintObj;
    ks::Handle<ks::Button> leftButton;
    ks::Handle<ks::Button> rightButton;
    /// The bike shown.
    int32_t currentIndex = 0;
    /// How long the not-enough-coins hint stays (s).
    float hintSeconds = 1.0f;

    void EnterGarageUI();
    void OnExitUI();
    void NextVehicle();
    void PreviousVehicle();
    /// Buys the bike shown when the balance covers it; a bike owned already is not sold again.
    void TryBuyMoto();
    void Hide();
    bool IsPurchased(int index) const;
    /// Stores the bike shown as the selection and saves.
    void SaveSelection();
    void SavePurchaseStatus(int index);

    void Awake() override;
    void Start() override;

private:
    int Count() const { return static_cast<int>(vehicles.size()); }
    void ShowVehicles();
    void RefreshBrowseButtons();
    void RefreshBuyButton();
    void RefreshInterface();
    void ReadSelection();
    ks::Routine HideLater();
};

}  // namespace kickstand
