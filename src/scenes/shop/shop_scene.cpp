/*
 * Assembles the shop scene in code: a camera, a light, and a canvas whose contents sit inside the
 * safe area. The wallet is made first because the shop and garage panels take its handle. ShopTabs
 * then receives the panels, stages, wallet and buttons, and button presses reach it as named
 * operations. The reset dialog comes last, since its buttons are bound to those tabs.
 */
#include "scenes/shop/shop_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "progress/magic_coins.h"
#include "scenes/prefabs/chest_panel.h"
#include "scenes/prefabs/garage.h"
#include "scenes/prefabs/shop_panel.h"
#include "scenes/prefabs/shop_widgets.h"
#include "scenes/shop/shop_tabs.h"

namespace kickstand {

namespace {

using namespace shop_ui;

// The stages share one rectangle of the screen, between the tabs and the bottom row.
constexpr ks::Rect kPreviewViewport{0.16f, 0.19f, 0.68f, 0.47f};

// The MagicCoins component sits on an object of its own, outside the bar, and gets the label to
// write to. The returned handle is what the panels and tabs share.
ks::Handle<MagicCoins> BuildWalletBar(ks::World& w, ks::Transform& root) {
    ks::GameObject& bar = Widget(w, root, "Wallet", {0.0f, 1.0f}, {0.0f, 1.0f}, {40, -30}, {440, 150});
    AddImage(bar, kPanel).raycastTarget = false;
    ks::GameObject& coin = Widget(w, bar.transform(), "Coin", {0.0f, 0.5f}, {0.0f, 0.5f}, {24, 0}, {96, 96});
    AddImage(coin, ks::Color::white(), CoinIcon()).raycastTarget = false;
    ks::GameObject& amount =
        Widget(w, bar.transform(), "Balance", {0.0f, 0.5f}, {0.0f, 0.5f}, {140, 0}, {280, 100});
    // The zero is a placeholder until the wallet writes a balance through coinsText.
    ks::Text& label = AddLabel(w, amount.transform(), "Text", "0", 64, ks::TextAnchor::MiddleLeft, kGold);
    MagicCoins& wallet = w.CreateObject(kMagicCoinsObject).AddComponent<MagicCoins>();
    wallet.coinsText = &label;
    return &wallet;
}

// The dialog is a dimmed layer stretched over root with a box in the middle. Neither button closes
// it directly: both call operations on the tabs, which hold the dialog's handle in confirmReset.
ks::GameObject& BuildResetConfirmation(ks::World& w, ks::Transform& root, ShopTabs& tabs) {
    ks::GameObject& dialog = w.CreateObject("ConfirmReset", &root);
    dialog.AddComponent<ks::RectTransform>().Stretch();
    AddImage(dialog, ks::Color(0.0f, 0.0f, 0.0f, 0.6f));  // takes the presses meant for what lies under it
    ks::GameObject& box =
        Widget(w, dialog.transform(), "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 440});
    AddImage(box, kPanel);
    ks::GameObject& question =
        Widget(w, box.transform(), "Question", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {920, 160});
    ks::Text& q =
        AddLabel(w, question.transform(), "Text", "Reset all? Coins, bikes and the chest start over.", 48);
    q.horizontalOverflow = ks::HorizontalWrapMode::Wrap;
    // Both buttons are anchored at the box's bottom centre. A right-hand pivot at -20 and a
    // left-hand one at +20 put them on either side of the middle, 40 units apart.
    ks::Button& yes = AddButton(w, box.transform(), "Yes", "Reset", {0.5f, 0.0f}, {1.0f, 0.0f}, {-20, 40},
                                {360, 150}, kDanger);
    ks::Button& no =
        AddButton(w, box.transform(), "No", "Keep", {0.5f, 0.0f}, {0.0f, 0.0f}, {20, 40}, {360, 150}, kCool);
    Bind(yes, tabs, "ConfirmReset");
    Bind(no, tabs, "CancelReset");
    // Built hidden, so the dimmed layer does not block the shop until a reset is asked for.
    dialog.SetActive(false);
    return dialog;
}

}  // namespace

void BuildShopScene(ks::World& world) {
    ks::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    ks::Camera& camera = cam.AddComponent<ks::Camera>();
    camera.clearFlags = ks::CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackdrop;
    camera.cullingMask = kWithoutPreviewLayer;

    ks::GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({40.0f, 30.0f, 0.0f});
    ks::Light& light = sun.AddComponent<ks::Light>();
    light.color = ks::Color(1.0f, 0.93f, 0.82f);
    light.intensity = 1.3f;
    light.shadows = false;

    ks::GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<ks::Canvas>();
    canvasObject.AddComponent<ks::RectTransform>();
    ks::GameObject& safe = world.CreateObject("SafeArea", &canvasObject.transform());
    safe.AddComponent<ks::RectTransform>().Stretch();
    safe.AddComponent<ks::SafeAreaFitter>();
    // Everything built below hangs from the safe area instead of the canvas, so anchors at a
    // corner refer to the safe rectangle.
    ks::Transform& root = safe.transform();

    const ks::Handle<MagicCoins> wallet = BuildWalletBar(world, root);

    ShopPanelOptions shopOptions;
    // The same viewport goes to the shop, garage and chest stages, so switching tabs keeps the
    // preview in place.
    shopOptions.stage.viewport = kPreviewViewport;
    const ShopPanel shop = BuildShopPanel(world, root, wallet, shopOptions);
    GarageOptions garageOptions;
    garageOptions.stage.viewport = kPreviewViewport;
    const GarageView garage = BuildGarage(world, root, wallet, garageOptions);
    ChestPanelOptions chestOptions;
    chestOptions.stage.viewport = kPreviewViewport;
    chestOptions.rewardMinutes = 1.0f;  // the lab's chest fills in a minute
    const ChestPanel chest = BuildChestPanel(world, root, chestOptions);

    ShopTabs& tabs = world.CreateObject("ShopTabs").AddComponent<ShopTabs>();
    // Panels, stages and buttons share one index order: shop, garage, chest. The name and
    // operation tables below follow it too, so a new or moved tab must change in all of them.
    tabs.panels = {shop.root, garage.root, chest.dialog};
    tabs.stages = {shop.stage.root, garage.stage.root, chest.stage.root};
    tabs.carousel = shop.vehicles;
    tabs.chest = chest.reward;
    tabs.wallet = wallet;

    static constexpr const char* kTabNames[] = {"Shop", "Garage", "Chest"};
    static constexpr const char* kTabOps[] = {"ShowShop", "ShowGarage", "ShowChest"};
    for (int i = 0; i < 3; ++i) {
        // The tabs' centres fall at -330, 0 and 330; at 310 wide they leave gaps of 20.
        ks::Button& b =
            AddButton(world, root, std::string("Tab") + kTabNames[i], kTabNames[i], {0.5f, 1.0f},
                      {0.5f, 1.0f}, {(static_cast<float>(i) - 1.0f) * 330.0f, -200}, {310, 150}, kPanel);
        Bind(b, tabs, kTabOps[i]);
        tabs.buttons[static_cast<std::size_t>(i)] = &b;
    }
    // The right edge is 340 from the corner, while the reset button spans from 320 to 40, which
    // leaves 20 between them.
    ks::Button& grant = AddButton(world, root, "AddCoins", "+5000", {1.0f, 1.0f}, {1.0f, 1.0f}, {-340, -30},
                                  {260, 150}, kGold);
    // The default label colour is replaced by a dark one to read against the gold. The result is
    // dereferenced at once, so AddButton has to have made a Text child.
    grant.GetComponentInChildren<ks::Text>()->color = ks::Color(0.18f, 0.12f, 0.02f);
    Bind(grant, tabs, "AddTestCoins");
    ks::Button& reset = AddButton(world, root, "ResetAll", "Reset all", {1.0f, 1.0f}, {1.0f, 1.0f},
                                  {-40, -30}, {280, 150}, kDanger);
    Bind(reset, tabs, "AskReset");
    // The tabs keep the dialog so that AskReset has something to show.
    tabs.confirmReset = &BuildResetConfirmation(world, root, tabs);
}

// Hands over the builder function under the scene's key, so the registry can build the shop in the
// world it passes in.
void RegisterShopScene(ks::SceneRegistry& scenes) {
    scenes.Register(kShopScene, BuildShopScene);
}

}  // namespace kickstand
