#include "adverts/load_manager1.h"

#include "adverts/orvix_ads_manager1.h"

namespace kickstand {

void LoadManager1::Awake() {
    RegisterOperation("verVideoSkip", &LoadManager1::verVideoSkip);
    RegisterOperation("verVideoNoSkip", &LoadManager1::verVideoNoSkip);
}

// An empty Instance throws, which the frame loop logs with this hook.
void LoadManager1::verVideoSkip(const std::string&) {
    OrvixAdsManager1::Instance->MostrarAnuncios("video", false);
}

void LoadManager1::verVideoNoSkip(const std::string&) {
    OrvixAdsManager1::Instance->MostrarAnuncios("rewardedVideo", true);
}

}  // namespace kickstand
