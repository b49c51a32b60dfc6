#pragma once
// The second video-advert service, on the scene object "OrvixAds": the reward chest and the restart
// offer ask it whether a video can be had (`NoHayInternet`), and a finished video pays through it.

#include <cstdint>

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicCoins;

inline constexpr const char* kOrvixAdsObject = "OrvixAds";

class OrvixAdsManager1 : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "OrvixAdsManager1"; }

    /// The latest created one; never cleared, so it reads empty once that one is gone.
    static ks::Handle<OrvixAdsManager1> Instance;

    /// 1: no video can be had (no connection, adverts off); set by the scene and the advert service.
    int32_t NoHayInternet = 0;
    ks::Handle<ks::GameObject> MagicCoinsGO;
    ks::Handle<MagicCoins> CoinsScript;

    void Awake() override;
    void Start() override;
};

}  // namespace kickstand
