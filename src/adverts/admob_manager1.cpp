/*
 * Loads a rewarded video at the start and shows it on request once loaded. Awake attaches the
 * reward callback before Start asks for the load.
 */
#include "adverts/admob_manager1.h"

#include <cmath>
#include <sstream>

#include "adverts/advert_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

std::string RewardAmountText(double amount) {
    // Whole amounts go through long long: 1000000 prints in full, where the stream's six digits
    // would give 1e+06. The bound keeps the cast in range.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::abs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << amount;
    return out.str();
}

void LogRewardEvent(double amount, const std::string& type) {
    ks::Log::Info("HandleRewardBasedVideoRewarded event received for " + RewardAmountText(amount) + " " +
                  type);
    ks::Log::Info("video acabado");
}

void AdmobManager1::Awake() {
    AdvertService& service = world().System<AdvertService>();
    service.Initialize(service.settings().applicationId);
    // The callback holds a handle, not this, so an event that comes after the component is gone is
    // still logged and goes no further.
    rewardBaseVideo.listener().rewarded = [h = ks::Handle<AdmobManager1>(this)](double amount,
                                                                                const std::string& type) {
        LogRewardEvent(amount, type);
        if (AdmobManager1* self = h.get()) self->onRewarded.Invoke();
    };
    RegisterOperation("ShowRewardBasedVideo", &AdmobManager1::ShowRewardBasedVideo);
}

void AdmobManager1::Start() {
    rewardBaseVideo.LoadAd(world().System<AdvertService>().settings().rewardedId);
}

void AdmobManager1::ShowRewardBasedVideo(const std::string&) {
    if (rewardBaseVideo.IsLoaded()) rewardBaseVideo.Show(typeName());
}

}  // namespace kickstand
