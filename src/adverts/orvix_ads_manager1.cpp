/*
 * Pays for watched videos and keeps a per-frame flag telling whether one can be had. Awake
 * publishes the instance and the payment operation, and Start looks up the wallet object, which
 * may be missing. The payment then goes through the wallet component if it exists, else straight
 * to Wallet.
 */
#include "adverts/orvix_ads_manager1.h"

#include "adverts/advert_service.h"
#include "engine/core/world.h"
#include "progress/magic_coins.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand {

namespace {
constexpr int32_t kVideoCoins = 250;
}

ks::Handle<OrvixAdsManager1> OrvixAdsManager1::Instance;

void OrvixAdsManager1::Awake() {
    Instance = this;
    RegisterOperation("HeVistoElVideo", [this](const std::string&) { HeVistoElVideo(); });
}

void OrvixAdsManager1::Start() {
    coins = SavedPrefs::GetInt(keys::kCoins, 0);
    MagicCoinsGO = ks::World::current().Find(kMagicCoinsObject);
    if (MagicCoinsGO) CoinsScript = MagicCoinsGO->GetComponent<MagicCoins>();
}

void OrvixAdsManager1::Update() {
    const AdvertService& service = world().System<AdvertService>();
    // The flag follows what the service can load for the rewarded unit; no connection is tested
    // here.
    NoHayInternet = service.CanLoadRewarded(service.settings().rewardedId) ? 0 : 1;
}

void OrvixAdsManager1::MostrarAnuncios(const std::string&, bool) {}

void OrvixAdsManager1::HeVistoElVideo() {
    // Added to the balance stored now, not to a copy from creation: other coins earned meanwhile stay.
    if (MagicCoins* wallet = CoinsScript.get()) {
        wallet->addCoins(kVideoCoins);
    } else {
        Wallet::Earn(kVideoCoins);
    }
    SavedPrefs::Save();
    // Read back after the payment, so the copy matches the stored balance whichever path paid.
    coins = Wallet::Balance();
    if (MagicCoins* wallet = CoinsScript.get()) wallet->inicio();
}

}  // namespace kickstand
