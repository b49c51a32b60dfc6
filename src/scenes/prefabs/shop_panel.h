#pragma once
// The shop carousel's panel: four bikes shown one at a time on a preview turntable, browse arrows, a
// pulsing buy button with a coin icon and the price (or "已选择" over a bike the player owns), and the
// not-enough-coins hint. VehicleManager on the panel's root runs it.
//
// Expects: a canvas widget to build under (the safe area of a screen-height canvas) and the scene's
// wallet (MagicCoins on "MagicCoins"). The preview stage is built apart in the world; toggle `root` and
// `stage.root` together to show or hide the shop, and call EnterGarageUI / OnExitUI on `vehicles`.

#include <array>

#include "engine/core/handle.h"
#include "scenes/prefabs/bike_preview.h"

namespace ks {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class MagicCoins;
class VehicleManager;

struct ShopPanelOptions {
    PreviewStageOptions stage{"ShopStage", {0.0f, -50.0f, 0.0f}};
};

struct ShopPanel {
    /// The panel's widgets, on "ShopPanel".
    ks::Handle<ks::GameObject> root;
    ks::Handle<VehicleManager> vehicles;
    PreviewStage stage;
    std::array<ks::Handle<ks::GameObject>, 4> models;
    ks::Handle<ks::Button> buyButton;
    ks::Handle<ks::Button> leftButton;
    ks::Handle<ks::Button> rightButton;
};

ShopPanel BuildShopPanel(ks::World& world, ks::Transform& uiParent, ks::Handle<MagicCoins> wallet,
                         const ShopPanelOptions& options = {});

}  // namespace kickstand
