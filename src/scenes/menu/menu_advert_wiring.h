#pragma once
// The menu's adverts: a video button on the main panel that pays the rewarded video's coins through
// AdmobManager2, the publisher's coin answer on "UIManager", the four service buttons of the settings
// panel managed by the publisher (mail, more games, privacy policy, account cancellation), and the home
// page's AddADManager. With adverts off the video button stays hidden.

#include "engine/core/world.h"
#include "scenes/menu/menu_panels.h"

namespace kickstand {

class MagicCoins;

void WireMenuAdverts(ks::World& world, MenuUi& ui, ks::Handle<MagicCoins> wallet);

}  // namespace kickstand
