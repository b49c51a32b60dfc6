/*
 * Keeps a purchase panel in step with the stored balance and ownership, and carries out the
 * purchase. Update polls both on every tick, while ComprarMoto checks them afresh instead of
 * relying on the cached fields. A successful purchase saves at once and arms a second, delayed
 * save that Update performs; a refused one only shows a hint.
 */
#include "progress/bike_purchase_panel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/assets_manager.h"
#include "progress/bike_ownership.h"
#include "progress/magic_coins.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/vehicle_manager.h"
#include "progress/wallet.h"

namespace kickstand {

void BikePurchasePanel::Awake() {
    RegisterOperation(std::string(kind_.buyOperation), [this](const std::string& arg) { ComprarMoto(arg); });
    coins = Wallet::Balance();
    MotoComprada = Owned() ? 1 : 0;
}

bool BikePurchasePanel::Owned() const {
    return IsBikeOwned(kind_.bike);
}

void BikePurchasePanel::Update() {
    MotoComprada = Owned() ? 1 : 0;
    // The balance is read again each frame: coins earned in this scene enable the button too.
    coins = Wallet::Balance();
    // This only ever turns the button on, which is why ComprarMoto tests the balance itself.
    if (ks::Button* button = BMoto.get())
        if (coins >= MotoCuesta) button->interactable = true;
    if (MotoComprada == 1)
        if (ks::GameObject* panel = PanelMoto.get()) panel->SetActive(false);
    // With frames of 0.04 s the wait reads 0.04, 0.08, 0.12, so the save happens on the third
    // tick.
    if (intGuardar == 1) floatGuardar += ks::Time::deltaTime();
    // The purchase is saved at once; this later save runs once, and never writes a copy of the balance.
    if (intGuardar == 1 && floatGuardar >= 0.1f) {
        SavedPrefs::Save();
        intGuardar = 0;
        floatGuardar = 0.0f;
    }
}

void BikePurchasePanel::ComprarMoto(const std::string&) {
    const int balance = Wallet::Balance();
    ks::Log::Info(std::to_string(balance));
    if (Owned()) {
        ks::Log::Info(std::string(kind_.typeName) + ": bike " + std::to_string(kind_.bike) +
                      " is owned already; nothing is paid");
        return;
    }
    if (balance - MotoCuesta < 0) {
        ks::Log::Info(std::string(kNotEnoughCoins));
        ShowNoMoneyHint();
        return;
    }
    // Payment comes before the record: if the wallet refuses, the bike is not marked as owned and
    // nothing is saved.
    if (!Wallet::Pay(MotoCuesta)) return;
    RecordBikePurchase(kind_.bike);
    SavedPrefs::Save();
    MotoComprada = 1;
    intGuardar = 1;
    // Refreshes the coin label now instead of leaving it to that object's next tick.
    if (MagicCoins* wallet = magicCoins.get()) wallet->Refresh();
}

void BikePurchasePanel::ShowNoMoneyHint() {
    const std::shared_ptr<const PackagedAsset> asset =
        AssetsManager::Instance().GetAsset(kNoMoneyHintTemplate);
    if (!asset->prefab) {
        ks::Log::Error(std::string(kind_.typeName) + ": no template \"" + std::string(kNoMoneyHintTemplate) +
                       "\" is registered; no hint is shown");
        return;
    }
    // The copy hangs under this panel's transform and is destroyed after hintSeconds.
    ks::Handle<ks::GameObject> hint = world().Instantiate(*asset->prefab, {}, {}, &transform());
    if (ks::GameObject* h = hint.get()) world().Destroy(*h, hintSeconds);
}

}  // namespace kickstand
