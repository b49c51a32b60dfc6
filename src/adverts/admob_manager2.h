#pragma once
// The menu's advert service: its video button shows a rewarded video that pays the reward into the
// coin balance, once per show, when the reward event comes (a video closed early pays nothing). The
// payment is applied to the balance stored at that moment and saved 0.1 s (real time) later; the
// wallet reloads every frame. It loads one interstitial, which is never shown.

#include <cstdint>
#include <string>

#include "adverts/rewarded_video.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class MagicCoins;

class AdmobManager2 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdmobManager2"; }

    RewardedVideo rewardBaseVideo;
    /// The balance as of the last payment (read at creation).
    int32_t coins = 0;
    /// 1 while a payment waits to be stored.
    int32_t Save = 0;
    /// Real seconds the payment has waited.
    float FSave = 0.0f;
    ks::Handle<ks::GameObject> MCoins;
    ks::Handle<MagicCoins> MagicCB;
    /// The loaded interstitial's id at the advert service; 0 when none.
    int interstitial = 0;

    void ShowRewardBasedVideo(const std::string& ignored = {});
    void ShowInterstitial() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RequestInterstitial();
    void OnReward();
    void StorePayment();

    bool paidThisShow_ = false;
    int32_t pending_ = 0;
    bool warnedNoWallet_ = false;
};

}  // namespace kickstand
