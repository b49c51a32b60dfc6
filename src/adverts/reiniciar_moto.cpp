/*
 * Runs the restart button and the advert pacing of a level from one Update. The button only sets
 * RB and raises counters; Update turns RB into a timed request on the hub, then works through play
 * time, offer card, interstitial calls and video panel. Mission mode advances reintentos and free
 * ride advances Tiempo, and the later steps test both. Objects are looked up by name and may be
 * missing, so each handle is tested before use.
 */
#include "adverts/reiniciar_moto.h"

#include "adverts/admob_manager1.h"
#include "adverts/orvix_ads_manager1.h"
#include "bike/control_hub.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {
constexpr const char* kPruebasKey = "Pruebas";
}

void ReiniciarMoto::Awake() {
    ctrlHub = world().Find("gameScenario");
    if (ctrlHub) outsideControls = ctrlHub->GetComponent<controlHub>();
    Pruebas = SavedPrefs::GetInt(kPruebasKey, 0);
    Admob = world().Find(kAdsObject);
    if (Admob) AdmobB = Admob->GetComponent<AdmobManager1>();
    ReintentosVideo = SavedPrefs::GetInt(keys::kReintentosVideo, 0);
    RegisterOperation("ReiniciarBike", &ReiniciarMoto::ReiniciarBike);
    RegisterOperation("QuitarVerVideo", &ReiniciarMoto::QuitarVerVideo);
}

void ReiniciarMoto::ReiniciarBike(const std::string&) {
    // Only marks the pulse as pending; Update stores the new count and drives the hub. A stored
    // count of 4 becomes 5.
    RB = 1;
    // From the store, not the copy read at creation: a reset by the offer in this scene holds.
    ReintentosVideo = SavedPrefs::GetInt(keys::kReintentosVideo, 0) + 1;
    if (Pruebas == 1) reintentos += 1;
}

void ReiniciarMoto::QuitarVerVideo(const std::string&) {
    // 70 is the time from which Update switches the panel off. Closed at the third retry in
    // mission mode, reintentos goes from 3 to 4, so the test for 3 no longer brings the panel
    // back.
    Tiempo = 70.0f;
    if (Pruebas == 1) reintentos += 1;
}

void ReiniciarMoto::CallInterstitials() {
    AdmobManager1* ads = AdmobB.get();
    if (!ads) {
        // This runs every frame, so the flag keeps the log to one line.
        if (!warnedNoAds_) ks::Log::Warning("ReiniciarMoto: no \"ADS\" advert service; advert steps skipped");
        warnedNoAds_ = true;
        return;
    }
    if (reintentos == 5) ads->ShowInterstitial2();
    if (reintentos == 10) ads->ShowInterstitial3();
    if (reintentos == 15) ads->ShowInterstitial4();
    if (reintentos == 20) ads->ShowInterstitial5();
    // The time tests are not exclusive: at 250 s both ShowInterstitial and ShowInterstitial2 are
    // called.
    if (Tiempo >= 120.0f) ads->ShowInterstitial();
    if (Tiempo >= 240.0f) ads->ShowInterstitial2();
    if (Tiempo >= 360.0f) ads->ShowInterstitial3();
    if (Tiempo >= 480.0f) ads->ShowInterstitial4();
    if (Tiempo >= 600.0f) ads->ShowInterstitial5();
}

void ReiniciarMoto::Update() {
    const float dt = ks::Time::deltaTime();
    // 1. After two retries: the offer card, and whether a video can be had.
    if (reintentos >= 2) {
        if (ks::GameObject* card = OrvixAds.get()) card->SetActive(true);
        if (!AdsScript) {  // found once, then kept
            OrvixADSGO = world().Find(kOrvixAdsObject);
            if (OrvixADSGO) AdsScript = OrvixADSGO->GetComponent<OrvixAdsManager1>();
        }
        if (OrvixAdsManager1* manager = AdsScript.get()) {
            NoHayInternetB = manager->NoHayInternet;
        } else if (!warnedNoOffer_) {
            warnedNoOffer_ = true;
            ks::Log::Warning("ReiniciarMoto: no \"OrvixAds\" video service; the offer's steps are skipped");
        }
    }
    // 2. The restart pulse.
    if (RB == 1) {
        // Written on each frame of the pulse; the value is the same unless the button is pressed
        // again.
        SavedPrefs::SetInt(keys::kReintentosVideo, ReintentosVideo);
        TiempoM += dt;
    }
    if (controlHub* hub = outsideControls.get()) {
        // With frames of 0.04 s the request is held at 0.04 and 0.08 and cleared at 0.12. The
        // clearing test must come second, because both hold at the end.
        if (TiempoM > 0.0f) hub->restartBike = true;
        if (TiempoM > 0.1f) hub->restartBike = false;
    }
    if (TiempoM > 0.1f) {
        // Reset outside the hub test, so the pulse also ends when no hub exists.
        RB = 0;
        TiempoM = 0.0f;
    }
    // 4. Free-ride play time.
    if (Pruebas == 0) Tiempo += dt;
    // 5. The offer after 45 s of free ride.
    if (Tiempo >= 45.0f)
        if (ks::GameObject* card = OrvixAds.get()) card->SetActive(true);
    // 3 and 6. Interstitials by retries and by play time.
    CallInterstitials();
    // 7. The no-connection video panel.
    if (NoHayInternetB == 1) {
        if (ks::GameObject* panel = PanelVideo.get()) {
            // The last matching line wins: at 70 s the panel is switched on and off again at once,
            // and a retry count of 3 overrides both times.
            if (Tiempo >= 60.0f) panel->SetActive(true);
            if (Tiempo >= 70.0f) panel->SetActive(false);
            if (reintentos == 3) panel->SetActive(true);
        }
    }
}

}  // namespace kickstand
