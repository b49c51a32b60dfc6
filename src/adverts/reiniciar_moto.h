#pragma once
// The level's restart button and the advert pacing around it: a press holds the hub's restart request
// for 0.1 s, counts the restart for the video offer ("ReintentosVideo") and, in mission mode, the retry;
// the offer card shows after two retries or 45 s of free ride, the no-connection video panel at fixed
// times and retries, and the interstitial operations of "ADS" are called on their schedule (they show
// nothing). A missing "ADS" or "OrvixAds" is logged once and skips only the advert steps: restarting
// always works.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class AdmobManager1;
class OrvixAdsManager1;
class controlHub;

class ReiniciarMoto final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ReiniciarMoto"; }

    ks::Handle<ks::GameObject> ctrlHub;
    ks::Handle<controlHub> outsideControls;
    /// 1 while a restart pulse is pending or running.
    int32_t RB = 0;
    /// Seconds of the running restart pulse.
    float TiempoM = 0.0f;
    /// "Pruebas": 1 missions, 0 free ride.
    int32_t Pruebas = 0;
    /// Retries in this level visit (mission mode only).
    int32_t reintentos = 0;
    ks::Handle<ks::GameObject> Admob;
    ks::Handle<AdmobManager1> AdmobB;
    /// Free-ride play time (s).
    float Tiempo = 0.0f;
    int32_t ReintentosVideo = 0;
    /// The no-connection video panel (set in the scene).
    ks::Handle<ks::GameObject> PanelVideo;
    /// The video-offer card (set in the scene).
    ks::Handle<ks::GameObject> OrvixAds;
    ks::Handle<ks::GameObject> OrvixADSGO;
    ks::Handle<OrvixAdsManager1> AdsScript;
    int32_t NoHayInternetB = 0;

    /// Restart button: the argument is ignored.
    void ReiniciarBike(const std::string& ignored = {});
    /// The video panel's close button.
    void QuitarVerVideo(const std::string& ignored = {});

    void Awake() override;
    void Update() override;

private:
    void CallInterstitials();
    bool warnedNoAds_ = false;
    bool warnedNoOffer_ = false;
};

}  // namespace kickstand
