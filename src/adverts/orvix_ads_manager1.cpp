#include "adverts/orvix_ads_manager1.h"

#include "engine/core/world.h"
#include "progress/magic_coins.h"

namespace kickstand {

ks::Handle<OrvixAdsManager1> OrvixAdsManager1::Instance;

void OrvixAdsManager1::Awake() {
    Instance = this;
}

void OrvixAdsManager1::Start() {
    MagicCoinsGO = ks::World::current().Find(kMagicCoinsObject);
    if (MagicCoinsGO) CoinsScript = MagicCoinsGO->GetComponent<MagicCoins>();
}

}  // namespace kickstand
