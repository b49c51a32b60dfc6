/*
 * Pays a rewarded video into the coin balance in two steps. The reward event runs OnReward, which
 * only adds to pending_ and arms Save; Update lets the wait pass and StorePayment then hands the
 * sum to the Wallet. OnDestroy uses the same StorePayment, which empties pending_, so neither path
 * repeats the other's payment.
 */
#include "adverts/admob_manager2.h"

#include "adverts/admob_manager1.h"
#include "adverts/advert_service.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/magic_coins.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand {

void AdmobManager2::Awake() {
    AdvertService& service = world().System<AdvertService>();
    service.Initialize(service.settings().applicationId);
    rewardBaseVideo.listener().rewarded = [h = ks::Handle<AdmobManager2>(this)](double amount,
                                                                                const std::string& type) {
        LogRewardEvent(amount, type);
        if (AdmobManager2* self = h.get()) self->OnReward();
    };
    RegisterOperation("ShowRewardBasedVideo", &AdmobManager2::ShowRewardBasedVideo);
}

void AdmobManager2::Start() {
    rewardBaseVideo.LoadAd(world().System<AdvertService>().settings().rewardedId);
    coins = SavedPrefs::GetInt(keys::kCoins, 0);
    MCoins = world().Find(kMagicCoinsObject);
    if (MCoins) MagicCB = MCoins->GetComponent<MagicCoins>();
    RequestInterstitial();
}

void AdmobManager2::RequestInterstitial() {
    AdvertService& service = world().System<AdvertService>();
    if (interstitial != 0) service.DestroyInterstitial(interstitial);
    interstitial = service.CreateInterstitial(service.settings().interstitialB);
    if (interstitial != 0) service.LoadInterstitial(interstitial, {});
}

void AdmobManager2::ShowRewardBasedVideo(const std::string&) {
    // Cleared only when Show accepts, so a refused press cannot make the current show pay again.
    if (rewardBaseVideo.IsLoaded() && rewardBaseVideo.Show(typeName())) paidThisShow_ = false;
}

void AdmobManager2::OnReward() {
    if (paidThisShow_) return;  // one payment per show, however often the event comes
    paidThisShow_ = true;
    // Added rather than assigned: a reward still waiting is kept, and the wait starts over for
    // both.
    pending_ = SaturatingAdd(pending_, world().System<AdvertService>().settings().rewardAmount);
    Save = 1;
    FSave = 0.0f;
}

void AdmobManager2::StorePayment() {
    if (pending_ <= 0) return;
    coins = Wallet::Earn(pending_);
    pending_ = 0;
    SavedPrefs::Save();
}

void AdmobManager2::Update() {
    // The video holds the time scale at 0, so the wait counts real time.
    if (Save == 1) FSave += ks::Time::unscaledDeltaTime();
    // At 0.04 s a frame the sum runs 0.04, 0.08, 0.12, and the third frame stores the payment.
    if (Save == 1 && FSave >= 0.1f) {
        Save = 0;
        FSave = 0.0f;
        StorePayment();
    }
    if (MagicCoins* wallet = MagicCB.get()) {
        wallet->inicio();
    } else if (!warnedNoWallet_) {
        // Without this flag the warning would be logged on every frame.
        warnedNoWallet_ = true;
        ks::Log::Warning(
            "AdmobManager2: no \"MagicCoins\" wallet in the scene; the balance label stays as it is");
    }
}

void AdmobManager2::OnDisable() {
    if (AdvertService* s = world().FindSystem<AdvertService>(); s && interstitial != 0)
        s->DestroyInterstitial(interstitial);
    // Zeroed so a second disable does not give the same id back again.
    interstitial = 0;
}

void AdmobManager2::OnDestroy() {
    StorePayment();  // a scene change inside the 0.1 s keeps the reward
}

}  // namespace kickstand
