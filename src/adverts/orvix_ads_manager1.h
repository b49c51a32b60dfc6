#pragma once
// The second video-advert service, on the scene object "OrvixAds": the reward chest and the restart
// offer ask it whether a video can be had (`NoHayInternet`), and a finished video pays through it.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicCoins;

inline constexpr const char* kOrvixAdsObject = "OrvixAds";

class OrvixAdsManager1 : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "OrvixAdsManager1"; }

    /// The latest created one; never cleared, so it reads empty once that one is gone.
    static ks::Handle<OrvixAdsManager1> Instance;

    /// 1: no video can be had (adverts off, no fill); 0 otherwise. Kept up to date every frame.
    int32_t NoHayInternet = 0;
    /// The balance as of creation or the last payment.
    int32_t coins = 0;
    ks::Handle<ks::GameObject> MagicCoinsGO;
    ks::Handle<MagicCoins> CoinsScript;

    /// No effect.
    void MostrarAnuncios(const std::string& videoID, bool enableCallback);
    /// A watched video's 250 coins, added to the stored balance and saved; the wallet reloads.
    void HeVistoElVideo();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace kickstand
