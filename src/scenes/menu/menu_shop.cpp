#include "scenes/menu/menu_shop.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/hourly_reward.h"
#include "progress/magic_coins.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/prefabs/shop_widgets.h"

namespace kickstand {

namespace {

using namespace shop_ui;

ks::Handle<MagicCoins> WalletBar(ks::World& w, ks::Transform& root) {
    ks::GameObject& bar = Widget(w, root, "Wallet", {1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -30}, {400, 140});
    AddImage(bar, kPanel).raycastTarget = false;
    ks::GameObject& coin = Widget(w, bar.transform(), "Coin", {0.0f, 0.5f}, {0.0f, 0.5f}, {22, 0}, {90, 90});
    AddImage(coin, ks::Color::white(), CoinIcon()).raycastTarget = false;
    ks::GameObject& amount =
        Widget(w, bar.transform(), "Balance", {0.0f, 0.5f}, {0.0f, 0.5f}, {130, 0}, {250, 100});
    ks::Text& label = AddLabel(w, amount.transform(), "Text", "0", 60, ks::TextAnchor::MiddleLeft, kGold);
    MagicCoins& wallet = w.CreateObject(kMagicCoinsObject).AddComponent<MagicCoins>();
    wallet.coinsText = &label;
    return &wallet;
}

}  // namespace

MenuShop BuildMenuShop(ks::World& world, const MenuUi& ui, const MenuPlaza& plaza, MagicMenu& menu) {
    MenuShop m;
    ks::Transform& safe = ui.safeArea->transform();
    m.wallet = WalletBar(world, safe);

    ShopPanelOptions shopOptions;
    shopOptions.stage.viewport = kMenuPreviewViewport;
    m.shop = BuildShopPanel(world, ui.ShopSpot->transform(), m.wallet, shopOptions);

    // The chest counts while any page shows: its root stays on the always-shown safe area, only its page
    // moves onto Panel6.
    ChestPanelOptions chestOptions;
    chestOptions.stage.viewport = kMenuPreviewViewport;
    m.chest = BuildChestPanel(world, safe, chestOptions);
    m.chest.dialog->transform().SetParent(&ui.RewardSpot->transform(), false);
    m.mainChest = BuildChestFigure(world, plaza.chestSpot->transform(), "ChestMain");
    m.chest.reward->chestAnimMain = m.mainChest;

    // The garage's preview fills the screen behind its widgets; its camera and turntable deck are what
    // the garage view shows and hides.
    GarageOptions garageOptions;
    garageOptions.stage.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    m.garage = BuildGarage(world, ui.GarageSpot->transform(), m.wallet, garageOptions);
    // Drawn over the whole screen, the bike stands back and low, clear of the name above it.
    ks::Transform& eye = m.garage.camera->transform();
    eye.SetLocalPosition({0.0f, 1.7f, -6.8f});
    eye.LookAt(m.garage.stage.root->transform().position() + ks::Vector3{0.0f, 1.0f, 0.0f});
    m.garage.camera->SetName("CamaraGarage");
    m.garage.bikeModel->SetName("Moto1");
    menu.CamaraGarage = m.garage.camera;
    menu.Moto1 = m.garage.bikeModel;
    menu.PanelMoto1 = ui.PanelMoto1;

    MenuPages& pages = world.CreateObject("MenuPages").AddComponent<MenuPages>();
    pages.shopPage = ui.Panel5;
    pages.shopStage = m.shop.stage.root;
    pages.carousel = m.shop.vehicles;
    pages.chestPage = ui.Panel6;
    pages.chestStage = m.chest.stage.root;
    pages.chest = m.chest.reward;
    return m;
}

}  // namespace kickstand
