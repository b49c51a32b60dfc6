/*
 * Loads and shows one video through the current world's advert service. Without a world both calls
 * return false, and a failed load also clears the flag of an earlier one.
 */
#include "adverts/rewarded_video.h"

#include "adverts/advert_service.h"
#include "engine/core/world.h"

namespace kickstand {

bool RewardedVideo::LoadAd(std::string_view unitId) {
    ks::World* world = ks::World::currentOrNull();
    loaded_ = world && world->System<AdvertService>().LoadRewarded(unitId);
    return loaded_;
}

bool RewardedVideo::Show(std::string_view who) {
    ks::World* world = ks::World::currentOrNull();
    if (!loaded_ || !world) return false;
    if (!world->System<AdvertService>().ShowRewarded(listener_, who)) return false;
    loaded_ = false;  // used up by its show
    return true;
}

}  // namespace kickstand
