#pragma once
// The level scenes' advert service, on the scene object "ADS": it loads one rewarded video per creation
// and shows it on request; its reward event is logged and told to the scene's listeners (the offer card
// pays through OrvixAdsManager1). Its banner and interstitial operations show nothing.

#include <array>
#include <string>

#include "adverts/rewarded_video.h"
#include "engine/core/behaviour.h"
#include "engine/ui/ui_event.h"

namespace kickstand {

inline constexpr const char* kAdsObject = "ADS";

/// "HandleRewardBasedVideoRewarded event received for 250 coins", then "video acabado".
void LogRewardEvent(double amount, const std::string& type);
/// A reward amount in default decimal form: 250, not 250.0.
std::string RewardAmountText(double amount);

class AdmobManager1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdmobManager1"; }

    RewardedVideo rewardBaseVideo;
    /// Called at each reward event, after the log (the scene binds the offer's payment here).
    ks::UiEvent onRewarded;

    void ShowRewardBasedVideo(const std::string& ignored = {});
    void RequestBanner() {}
    void RequestIntertitial() {}
    void RequestIntertitial2() {}
    void RequestIntertitial3() {}
    void RequestIntertitial4() {}
    void RequestIntertitial5() {}
    /// They show nothing; each call is only counted (ShowInterstitial ... ShowInterstitial5).
    void ShowInterstitial() { ++interstitialCalls[0]; }
    void ShowInterstitial2() { ++interstitialCalls[1]; }
    void ShowInterstitial3() { ++interstitialCalls[2]; }
    void ShowInterstitial4() { ++interstitialCalls[3]; }
    void ShowInterstitial5() { ++interstitialCalls[4]; }
    /// Calls of ShowInterstitial ... ShowInterstitial5 so far, for the pacing's read-out.
    std::array<int, 5> interstitialCalls{};

    void Awake() override;
    void Start() override;
};

}  // namespace kickstand
