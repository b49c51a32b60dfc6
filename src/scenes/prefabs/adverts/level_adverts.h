#pragma once
// The level's advert half, for a riding set-up: "ADS" (AdmobManager1), the restart button with
// ReiniciarMoto, the video-offer card "OrvixAds" (OrvixAdsManager1, the `Ads` button with
// ActivarRewardedVideos: its video pays 250 coins and resets the offer), the no-connection `PanelVideo`
// and Add30AD. The offer's widgets are advert-only.

#include "engine/core/handle.h"

namespace ks {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class ActivarRewardedVideos;
class AdmobManager1;
class OrvixAdsManager1;
class ReiniciarMoto;

struct LevelAdverts {
    ks::Handle<AdmobManager1> ads;
    ks::Handle<ReiniciarMoto> restart;
    ks::Handle<ks::Button> restartButton;
    ks::Handle<ks::GameObject> offerCard;
    ks::Handle<OrvixAdsManager1> offer;
    ks::Handle<ks::Button> adsButton;
    ks::Handle<ActivarRewardedVideos> activar;
    ks::Handle<ks::GameObject> panelVideo;
};

/// Builds the half into `root` (a canvas's safe area): a panel at the right edge, the card and the
/// panel in the middle.
LevelAdverts BuildLevelAdverts(ks::World& world, ks::Transform& root);

}  // namespace kickstand
