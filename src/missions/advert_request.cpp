/*
 * Looks up the advert object once in Find and messages it on request. A null handle or an
 * unanswered message gives one warning per AdvertRequest, and the caller carries on either way.
 */
#include "missions/advert_request.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "missions/mission_catalogue.h"

namespace kickstand::missions {

void AdvertRequest::Find(const ks::World& world) {
    ads_ = world.Find(kAdsObject);
}

void AdvertRequest::ShowInterstitial(std::string_view who) {
    if (ks::GameObject* ads = ads_.get(); ads && ads->SendMessage(kShowInterstitial)) return;
    if (warned_) return;
    warned_ = true;
    ks::Log::Warning(std::string(who) + ": no \"" + std::string(kAdsObject) + "\" object answers " +
                     std::string(kShowInterstitial) + "; the finish goes on without the advert");
}

}  // namespace kickstand::missions
