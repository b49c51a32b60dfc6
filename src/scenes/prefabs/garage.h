#pragma once
// The garage: four bike panels ("PanelMoto", "PanelMoto1" ... "PanelMoto3"), one shown at a time by
// Garage, chosen with four bike buttons; each panel has its bike's selection button (MagicMoto's Moto
// ... Moto3) with a glow and a tick lit while selected, and for bikes 1 ... 3 a purchase cover over
// that button (BMOTO1 ... BMOTO3, price from data/shop.json) that goes once the bike is owned. The
// preview shows the shown panel's bike on a turntable.
//
// Expects: a canvas widget to build under, the scene's wallet (MagicCoins on "MagicCoins") and the
// "NoMoneyHintText" template registered (RegisterShopTemplates). Hands back what the menu switches:
// the garage camera, the bike model holder and the panel of bike 1.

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

class BikePurchasePanel;
class Garage;
class MagicCoins;
class MagicMoto;

struct GarageOptions {
    PreviewStageOptions stage{"GarageStage", {30.0f, -50.0f, 0.0f}};
};

struct GarageView {
    /// The garage's widgets, on "GaragePanel" (Garage and MagicMoto ride on it).
    ks::Handle<ks::GameObject> root;
    ks::Handle<Garage> garage;
    ks::Handle<MagicMoto> selection;
    /// The purchase covers of bikes 1 ... 3.
    std::array<ks::Handle<BikePurchasePanel>, 3> purchase;
    /// The garage camera (the preview's, "GarageStage Camera").
    ks::Handle<ks::GameObject> camera;
    /// The bike model holder on the turntable (its four models follow the panel shown).
    ks::Handle<ks::GameObject> bikeModel;
    /// The garage panel of bike 1.
    ks::Handle<ks::GameObject> PanelMoto1;
    std::array<ks::Handle<ks::GameObject>, 4> panels;
    std::array<ks::Handle<ks::GameObject>, 4> models;
    PreviewStage stage;
};

GarageView BuildGarage(ks::World& world, ks::Transform& uiParent, ks::Handle<MagicCoins> wallet,
                       const GarageOptions& options = {});

/// Registers the templates the shop copies at run time ("NoMoneyHintText"); the game calls it once at
/// start-up, tests before they build a garage.
void RegisterShopTemplates();

}  // namespace kickstand
