#pragma once
// The menu's advert half: the wallet on "MagicCoins" with its label, the video button of AdmobManager2
// (+250 coins), the publisher's coin button on "UIManager", the banners (AdmobManager at the bottom,
// AdBanner full width at the top), the four service buttons, the home page's AddADManager and the
// panels that tell the publisher they opened (JumpSceneOpenAD).

#include "engine/core/handle.h"

namespace ks {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class AdmobManager2;
class JumpSceneOpenAD;
class MagicCoins;
class UIManager;

struct MenuAdverts {
    ks::Handle<MagicCoins> wallet;
    ks::Handle<AdmobManager2> admob;
    ks::Handle<ks::Button> videoButton;
    ks::Handle<UIManager> uiManager;
    ks::Handle<ks::Button> watchAdButton;
    ks::Handle<JumpSceneOpenAD> winPanel;
    ks::Handle<JumpSceneOpenAD> losePanel;
};

/// Builds the half into `root` (a canvas's safe area): a panel at the left edge.
MenuAdverts BuildMenuAdverts(ks::World& world, ks::Transform& root);

}  // namespace kickstand
