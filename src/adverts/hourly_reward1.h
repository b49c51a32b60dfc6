#pragma once
// The reward chest that asks the video service first: the same count and saved keys as HourlyReward
// (the two share one stored count), but from 3598 s on its claim button is usable only while
// "OrvixAds" says a video can be had (NoHayInternet 1), and a claim restarts the count without a prize.
// It lives with the adverts because it reads the video service; the count is HourlyReward's.

#include <cstdint>

#include "progress/hourly_reward.h"

namespace kickstand {

class OrvixAdsManager1;

class HourlyReward1 final : public HourlyRewardBase {
public:
    std::string_view typeName() const override { return "HourlyReward1"; }

    ks::Handle<ks::GameObject> OrvixADSGO;
    ks::Handle<OrvixAdsManager1> AdsScript;
    /// NoHayInternet of the video service, read every frame tick.
    int32_t NoHayInternetB = 0;

    void Awake() override;

protected:
    bool PaysPrize() const override { return false; }
    /// The video check runs after the count, so it holds at the end of every frame, including the one
    /// in which the time runs out.
    void AfterCount() override;
};

}  // namespace kickstand
