/*
 * Each component gets a banner view from AdvertService in Awake, keeps its id and destroys the
 * view in OnDestroy. An id of 0 means no view, so it is neither loaded nor destroyed.
 */
#include "adverts/ad_banner.h"

#include "adverts/advert_service.h"
#include "engine/core/world.h"

namespace kickstand {

template <const AdBannerKind& Kind>
void AdBannerOf<Kind>::Awake() {
    AdvertService& service = world().System<AdvertService>();
    AdRequest request;
    request.testDevices = {std::string(kEmulatorTestDevice), service.settings().testDevice};
    bannerView =
        service.CreateBanner(service.settings().bannerId, BannerSize::SmartFullWidth, BannerPosition::Top);
    if (bannerView != 0) service.LoadBanner(bannerView, request);
}

template <const AdBannerKind& Kind>
void AdBannerOf<Kind>::OnDestroy() {
    if (AdvertService* s = world().FindSystem<AdvertService>(); s && bannerView != 0)
        s->DestroyBanner(bannerView);
}

// The template's bodies live in this source file, so both kinds must be instantiated here for
// other files to link against them.
template class AdBannerOf<kAdBanner>;
template class AdBannerOf<kAdBanner1>;

void AdBanner2::Awake() {
    AdvertService& service = world().System<AdvertService>();
    service.Initialize(service.settings().applicationId);
    bannerView =
        service.CreateBanner(service.settings().bannerId, BannerSize::Standard, BannerPosition::Bottom);
}

void AdBanner2::OnDestroy() {
    if (AdvertService* s = world().FindSystem<AdvertService>(); s && bannerView != 0)
        s->DestroyBanner(bannerView);
}

}  // namespace kickstand
