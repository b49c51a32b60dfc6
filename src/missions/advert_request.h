#pragma once
// A finish's call for an interstitial: a message to the object "ADS", so the missions include no advert
// header. A scene without a receiver logs that once per finish and the pass goes on.

#include <string_view>

#include "engine/core/handle.h"

namespace ks {
class GameObject;
class World;
}  // namespace ks

namespace kickstand::missions {

class AdvertRequest {
public:
    /// Finds "ADS" (at creation).
    void Find(const ks::World& world);
    /// Sends "ShowInterstitial"; `who` names the finish in the one warning a missing receiver gives.
    void ShowInterstitial(std::string_view who);

private:
    ks::Handle<ks::GameObject> ads_;
    bool warned_ = false;
};

}  // namespace kickstand::missions
