/*
 * Runs the shop carousel around currentIndex, the bike on show, which differs from the stored
 * selection while the player browses a bike not owned. Awake settles the price table and the
 * vehicle list, and must run before the refresh methods, which look up prices by vehicle index. A
 * browse step or a purchase ends in RefreshInterface, which redraws and stores an owned bike as
 * the selection; entering or leaving the garage rereads the stored one.
 */
#include "progress/vehicle_manager.h"

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "progress/bike_ownership.h"
#include "progress/magic_coins.h"
#include "progress/saved_prefs.h"
#include "progress/shop_catalogue.h"
#include "progress/wallet.h"

namespace kickstand {

namespace {

void SetActive(const ks::Handle<ks::GameObject>& object, bool active) {
    if (ks::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void VehicleManager::Awake() {
    RegisterOperation("EnterGarageUI", [this](const std::string&) { EnterGarageUI(); });
    RegisterOperation("OnExitUI", [this](const std::string&) { OnExitUI(); });
    RegisterOperation("NextVehicle", [this](const std::string&) { NextVehicle(); });
    RegisterOperation("PreviousVehicle", [this](const std::string&) { PreviousVehicle(); });
    RegisterOperation("TryBuyMoto", [this](const std::string&) { TryBuyMoto(); });
    RegisterOperation("Hide", [this](const std::string&) { Hide(); });
    // Prices set in the scene win over the catalogue. The table must be final before vehicles is
    // measured against it.
    if (coinsToSubtracts.empty()) coinsToSubtracts = LoadShopCatalogue().CarouselPrices();
    // A bike without a price could be had for nothing or read past the table: it is left out.
    if (vehicles.size() > coinsToSubtracts.size()) {
        ks::Log::Error("VehicleManager on \"" + name() + "\": " + std::to_string(vehicles.size()) +
                       " vehicles but " + std::to_string(coinsToSubtracts.size()) +
                       " prices; the carousel shows only the priced ones");
        // Surplus models are hidden before they are dropped, because ShowVehicles walks only the
        // remaining entries and would leave them as they were. With 5 vehicles and 4 prices, entry
        // 4 is hidden and cut.
        for (std::size_t i = coinsToSubtracts.size(); i < vehicles.size(); ++i) SetActive(vehicles[i], false);
        vehicles.resize(coinsToSubtracts.size());
    }
    if (BuyButton) buyButtonText = BuyButton->gameObject().GetComponentInChildren<ks::Text>(true);
}

void VehicleManager::Start() {
    ReadSelection();
    ShowVehicles();
    RefreshBrowseButtons();
    RefreshBuyButton();
}

void VehicleManager::ReadSelection() {
    currentIndex = SelectedBike();
    // A carousel with fewer models than bikes falls back to the first: a stored 3 with three
    // vehicles becomes 0. An empty carousel gives 0 as well.
    if (currentIndex >= Count()) currentIndex = 0;
}

void VehicleManager::EnterGarageUI() {
    ReadSelection();
    ShowVehicles();
    RefreshBrowseButtons();
    RefreshBuyButton();
}

// Browsing to a bike not owned leaves the stored selection alone, so leaving puts the selected
// bike's model back on show.
void VehicleManager::OnExitUI() {
    ReadSelection();
    ShowVehicles();
}

// Stops at the last bike instead of wrapping round; there, nothing is refreshed or saved.
void VehicleManager::NextVehicle() {
    if (currentIndex < Count() - 1) {
        ++currentIndex;
        RefreshInterface();
    }
}

void VehicleManager::PreviousVehicle() {
    if (currentIndex > 0) {
        --currentIndex;
        RefreshInterface();
    }
}

bool VehicleManager::IsPurchased(int index) const {
    return IsBikeOwned(index);
}

void VehicleManager::SaveSelection() {
    StoreSelectedBike(currentIndex);
    SavedPrefs::Save();
}

void VehicleManager::SavePurchaseStatus(int index) {
    RecordBikePurchase(index);
}

void VehicleManager::Hide() {
    SetActive(NoMoneyHintObj, false);
}

ks::Routine VehicleManager::HideLater() {
    co_await ks::WaitForSeconds{hintSeconds};
    Hide();
}

void VehicleManager::TryBuyMoto() {
    const int balance = Wallet::Balance();
    ks::Log::Info(std::to_string(balance));
    // Turns away an owned bike before any coins move. The range test guards the price lookup below
    // and also covers an empty carousel.
    if (currentIndex < 0 || currentIndex >= Count() || IsPurchased(currentIndex)) return;
    const int32_t price = coinsToSubtracts[static_cast<std::size_t>(currentIndex)];
    // The shortfall is tested here to show the hint, since Wallet::Pay only logs it. With 18000
    // coins and a price of 20000 the difference is -2000 and the hint appears. Bike 0 skips this
    // test.
    if (currentIndex != 0 && balance - price < 0) {
        ks::Log::Info(std::string(kNotEnoughCoins));
        SetActive(NoMoneyHintObj, true);
        StartCoroutine(HideLater());
        return;
    }
    // One saved change: the payment, the ownership and the selection.
    if (!Wallet::Pay(price)) return;
    SavePurchaseStatus(currentIndex);
    StoreSelectedBike(currentIndex);
    SavedPrefs::Save();
    if (MagicCoins* wallet = magicCoins.get()) wallet->Refresh();
    // Comes after the ownership is recorded, so that the button can change from the price to the
    // selected label.
    RefreshInterface();
}

void VehicleManager::ShowVehicles() {
    for (int i = 0; i < Count(); ++i) SetActive(vehicles[static_cast<std::size_t>(i)], i == currentIndex);
}

void VehicleManager::RefreshBrowseButtons() {
    if (leftButton) leftButton->gameObject().SetActive(currentIndex > 0);
    if (rightButton) rightButton->gameObject().SetActive(currentIndex < Count() - 1);
}

void VehicleManager::RefreshBuyButton() {
    // Bike 0 counts as owned whatever the records say. This also keeps an empty carousel, whose
    // index is 0, from reading the price table.
    const bool owned = currentIndex == 0 || IsPurchased(currentIndex);
    if (buyButtonText)
        buyButtonText->text = owned
                                  ? std::string(kSelectedLabel)
                                  : std::to_string(coinsToSubtracts[static_cast<std::size_t>(currentIndex)]);
    SetActive(ImageCoin, !owned);
    if (BuyButton)
        if (ks::Handle<ks::Animation> pulse = BuyButton->GetComponent<ks::Animation>())
            pulse->SetEnabled(!owned);
}

void VehicleManager::RefreshInterface() {
    ShowVehicles();
    RefreshBrowseButtons();
    RefreshBuyButton();
    // Passing over a bike not owned leaves the stored selection untouched; an owned one is stored
    // and saved at once.
    if (IsPurchased(currentIndex)) SaveSelection();
}

}  // namespace kickstand
