/*
 * Builds the level's advert objects under one root and joins them by handles and button listeners.
 * A click on the Watch button asks AdmobManager1 for a video, and its reward event then calls the
 * offer and the button's ActivarRewardedVideos. ReiniciarMoto serves both the restart button and
 * the close button of the no-connection panel, and is handed that panel and the offer card. The
 * card and the panel start hidden, and the returned struct keeps handles to the main pieces.
 */
#include "scenes/prefabs/adverts/level_adverts.h"

#include "adverts/activar_rewarded_videos.h"
#include "adverts/ad_managers.h"
#include "adverts/admob_manager1.h"
#include "adverts/advert_only.h"
#include "adverts/orvix_ads_manager1.h"
#include "adverts/reiniciar_moto.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/prefabs/adverts/advert_ui_kit.h"

namespace kickstand {

using namespace advert_ui;

LevelAdverts BuildLevelAdverts(ks::World& w, ks::Transform& root) {
    LevelAdverts l;
    l.ads = w.CreateObject(kAdsObject).AddComponent<AdmobManager1>();

    ks::GameObject& panel = Panel(w, root, "RidePanel", {1, 1}, {1, 1}, {-30, -150}, {480, 240}, "Ride");
    l.restartButton = PanelButton(w, panel.transform(), "RestartButton", "Restart bike", -80, kAccent);
    ks::GameObject& restart = w.CreateObject("Reiniciar", &panel.transform());
    l.restart = restart.AddComponent<ReiniciarMoto>();
    // The listener holds a handle and looks it up at each click, so a click after the component is
    // gone does nothing.
    l.restartButton->onClick.AddListener([h = l.restart] {
        if (ReiniciarMoto* r = h.get()) r->ReiniciarBike();
    });
    w.CreateObject("Add30AD", &panel.transform()).AddComponent<Add30AD>();

    // The offer: shown by the pacing; its video pays through the second service.
    ks::GameObject& card = Panel(w, root, kOrvixAdsObject, {0.5f, 1}, {0.5f, 1}, {0, -150}, {760, 200}, "");
    card.AddComponent<AdvertOnly>();
    Label(w, card.transform(), "OfferText", "Crashed again? Watch a video for 250 coins", 34,
          ks::TextAnchor::UpperCenter, kInk)
        .gameObject()
        .GetComponent<ks::RectTransform>()
        ->sizeDelta = {-40, -30};
    l.offer = card.AddComponent<OrvixAdsManager1>();
    l.adsButton = PanelButton(w, card.transform(), "Ads", "Watch", -110, kAccent, 300);
    l.activar = l.adsButton->gameObject().AddComponent<ActivarRewardedVideos>();
    l.activar->Ads = l.adsButton;
    // The click only asks for the video; this listener pays nothing itself.
    l.adsButton->onClick.AddListener([h = l.ads] {
        if (AdmobManager1* a = h.get()) a->ShowRewardBasedVideo();
    });
    // Paid at the reward event only: a video backed out of keeps the offer.
    l.ads->onRewarded.AddListener([offer = l.offer, activar = l.activar] {
        if (OrvixAdsManager1* o = offer.get()) o->HeVistoElVideo();
        if (ActivarRewardedVideos* a = activar.get()) a->ReiniciarReintentos();
    });
    card.SetActive(false);
    l.offerCard = card;

    ks::GameObject& videoPanel =
        Panel(w, root, "PanelVideo", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 280}, "No connection");
    videoPanel.AddComponent<AdvertOnly>();
    Label(w, videoPanel.transform(), "PanelVideoText", "Videos come back once you are online", 34,
          ks::TextAnchor::MiddleCenter, kInk);
    ks::Button& close = PanelButton(w, videoPanel.transform(), "CloseVideoPanel", "Close", -190, kCalm, 240);
    // Closing goes through ReiniciarMoto instead of hiding the panel here, so that component
    // learns of each close made with this button.
    close.onClick.AddListener([h = l.restart] {
        if (ReiniciarMoto* r = h.get()) r->QuitarVerVideo();
    });
    videoPanel.SetActive(false);
    l.panelVideo = videoPanel;

    // These wait until the end because ReiniciarMoto is added before the card and the panel exist.
    l.restart->OrvixAds = card;
    l.restart->PanelVideo = videoPanel;
    return l;
}

}  // namespace kickstand
