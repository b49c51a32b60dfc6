/*
 * Keeps one current banner id and one interstitial id, giving the old one back before asking for
 * its successor. Awake initialises the service and names the button operations, Start requests the
 * first banner, and an interstitial is made only on a press.
 */
#include "adverts/admob_manager.h"

#include "adverts/advert_service.h"
#include "engine/core/world.h"

namespace kickstand {

void AdmobManager::Awake() {
    world().System<AdvertService>().Initialize(appID);
    RegisterOperation("OnClickShowBanner", &AdmobManager::OnClickShowBanner);
    RegisterOperation("OnClickShowAD", &AdmobManager::OnClickShowAD);
}

void AdmobManager::Start() {
    RequestBanner();
}

void AdmobManager::RequestBanner() {
    AdvertService& service = world().System<AdvertService>();
    if (bannerView != 0) service.DestroyBanner(bannerView);
    bannerView = service.CreateBanner(bannerID, BannerSize::Standard, BannerPosition::Bottom);
    // CreateBanner returns 0 for a unit id the service does not know, and then there is nothing to
    // load.
    if (bannerView != 0) service.LoadBanner(bannerView, {});
}

void AdmobManager::OnClickShowBanner(const std::string&) {
    RequestBanner();
}

void AdmobManager::OnClickShowAD(const std::string&) {
    AdvertService& service = world().System<AdvertService>();
    if (interstitial != 0) service.DestroyInterstitial(interstitial);
    interstitial = service.CreateInterstitial(regularAD);
    if (interstitial != 0) service.LoadInterstitial(interstitial, {});
}

void AdmobManager::OnDestroy() {
    if (AdvertService* s = world().FindSystem<AdvertService>(); s && bannerView != 0)
        s->DestroyBanner(bannerView);
}

}  // namespace kickstand
