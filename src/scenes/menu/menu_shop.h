#pragma once
// The menu's economy: the wallet at the top right, the bike shop on Panel5, the reward chest on Panel6
// (its count runs on the main screen too, where a second chest stands beside the display bike) and the
// garage in the garage view.

#include "engine/anim/animation.h"
#include "scenes/menu/menu_panels.h"
#include "scenes/menu/menu_plaza.h"
#include "scenes/prefabs/chest_panel.h"
#include "scenes/prefabs/garage.h"
#include "scenes/prefabs/shop_panel.h"

namespace kickstand {

class MagicCoins;

struct MenuShop {
    ks::Handle<MagicCoins> wallet;
    ShopPanel shop;
    ChestPanel chest;
    GarageView garage;
    /// The main screen's chest (HourlyReward's chestAnimMain).
    ks::Handle<ks::Animation> mainChest;
};

/// Builds into the panels' named spots and sets the menu's garage view to the garage's camera, bike
/// model and panel.
MenuShop BuildMenuShop(ks::World& world, const MenuUi& ui, const MenuPlaza& plaza, MagicMenu& menu);

}  // namespace kickstand
