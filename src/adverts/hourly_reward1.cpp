/*
 * Finds the video service once in Awake, then lets its NoHayInternet value decide whether the
 * claim button works near the end of the count.
 */
#include "adverts/hourly_reward1.h"

#include "adverts/orvix_ads_manager1.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

void HourlyReward1::Awake() {
    OrvixADSGO = world().Find(kOrvixAdsObject);
    if (OrvixADSGO) AdsScript = OrvixADSGO->GetComponent<OrvixAdsManager1>();
    if (!AdsScript)
        ks::Log::Error("HourlyReward1 on \"" + name() + "\": no \"" + std::string(kOrvixAdsObject) +
                       "\" with an OrvixAdsManager1; the chest counts without asking for a video");
    HourlyRewardBase::Awake();
}

void HourlyReward1::AfterCount() {
    OrvixAdsManager1* ads = AdsScript.get();
    // Without the service the button stays as the base count left it.
    if (!ads) return;
    NoHayInternetB = ads->NoHayInternet;
    // Before 3598 s the button is not touched here.
    if (time >= 3598.0f)
        if (ks::Button* button = claimRewardBtn.get()) button->interactable = NoHayInternetB == 1;
}

}  // namespace kickstand
