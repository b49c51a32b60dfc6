/*
 * Builds the garage screen: a preview stage holding one model per bike, and a UI root with a row
 * of bike buttons and one panel per bike. Garage and MagicMoto sit on the root, and BuildGarage
 * fills their handles as it creates the widgets they refer to. Bike buttons call Garage, select
 * buttons call MagicMoto, and buy buttons call the purchase component on their cover.
 * GarageModelSwitch then reads Garage's MenuGarage each frame to keep the model and button colours
 * in step. The bike index links models, buttons, panels and operation names, so their orders must
 * agree.
 */
#include "scenes/prefabs/garage.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/assets_manager.h"
#include "progress/bike_purchase_panel.h"
#include "progress/magic_moto.h"
#include "progress/shop_catalogue.h"
#include "scenes/prefabs/shop_bike_look.h"
#include "scenes/prefabs/shop_widgets.h"

namespace kickstand {

namespace {

using namespace shop_ui;

/// Shows the model of the garage panel shown and lights its bike button.
class GarageModelSwitch final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "GarageModelSwitch"; }
    // Filled by BuildGarage after the component is added. Position i in both arrays stands for the
    // bike shown when MenuGarage is i.
    ks::Handle<Garage> garage;
    std::array<ks::Handle<ks::GameObject>, 4> models;
    std::array<ks::Handle<ks::Image>, 4> buttons;
    void Update() override {
        // With no garage, or a number outside 0 to 3, the models and colours stay as they were.
        if (!garage || garage->MenuGarage < 0 || garage->MenuGarage > 3) return;
        for (std::size_t i = 0; i < models.size(); ++i) {
            const bool shown = static_cast<int>(i) == garage->MenuGarage;
            // Empty handles are skipped, and SetActive is called only on a change, not every
            // frame.
            if (ks::GameObject* m = models[i].get())
                if (m->activeSelf() != shown) m->SetActive(shown);
            if (ks::Image* b = buttons[i].get()) b->color = shown ? kAccent : kPanel;
        }
    }
};

// Each purchasable bike has its own component type, returned through the common base so the caller
// can fill the fields in one way. Any number but 1 or 2 yields BMOTO3; the caller skips bike 0
// before it gets here.
BikePurchasePanel& AddPanelComponent(ks::GameObject& o, int bike) {
    switch (bike) {
        case 1:
            return o.AddComponent<BMOTO1>();
        case 2:
            return o.AddComponent<BMOTO2>();
        default:
            return o.AddComponent<BMOTO3>();
    }
}

}  // namespace

// Registers how to build the hint under the name kNoMoneyHintTemplate. The function captures
// nothing and works only on the root it is given, so it holds no reference to a particular world
// or screen.
void RegisterShopTemplates() {
    AssetsManager::RegisterTemplate({std::string(kNoMoneyHintTemplate), [](ks::GameObject& root) {
                                         Place(root, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 16}, {620, 96});
                                         // The hint ignores pointer input, so it does not block
                                         // buttons it overlaps.
                                         AddImage(root, kDanger).raycastTarget = false;
                                         AddLabel(root.world(), root.transform(), "Text",
                                                  "金币不足 · Not enough coins", 44);
                                     }});
}

// Creates everything in one pass and returns handles to it in the view. The wallet is only passed
// on to the purchase components.
GarageView BuildGarage(ks::World& world, ks::Transform& uiParent, ks::Handle<MagicCoins> wallet,
                       const GarageOptions& options) {
    GarageView view;
    const ShopCatalogue& catalogue = LoadShopCatalogue();
    view.stage = BuildPreviewStage(world, options.stage);
    view.camera = &view.stage.camera->gameObject();
    view.bikeModel = view.stage.deck;
    // The models are all built now and stand on the same deck, so switching bikes only toggles
    // objects. They rely on GarageModelSwitch to leave just one visible.
    for (int i = 0; i < kBikeCount; ++i)
        view.models[static_cast<std::size_t>(i)] =
            BuildBikePreview(world, view.stage.deck->transform(), ShopBikeLook(catalogue.Bike(i)),
                             "GarageBike" + std::to_string(i));

    ks::GameObject& root = world.CreateObject("GaragePanel", &uiParent);
    root.AddComponent<ks::RectTransform>().Stretch();
    view.root = &root;
    ks::Transform& r = root.transform();
    Garage& garage = root.AddComponent<Garage>();
    MagicMoto& selection = root.AddComponent<MagicMoto>();
    view.garage = &garage;
    view.selection = &selection;

    // The bike buttons along the bottom left choose the panel shown.
    std::array<ks::Handle<ks::Image>, 4> bikeButtons;
    // Operation names bound by position: button 2 calls "MotoGarage2". Reordering this list would
    // open the wrong panel.
    static constexpr const char* kPanelOps[] = {"MotoGarage", "MotoGarage1", "MotoGarage2", "MotoGarage3"};
    for (int i = 0; i < kBikeCount; ++i) {
        // Buttons are 170 wide at a step of 186, leaving gaps of 16: they start at x = 40, 226,
        // 412 and 598.
        ks::Button& b = AddButton(world, r, std::string("BikeButton") + std::to_string(i),
                                  std::to_string(i + 1), {0.0f, 0.0f}, {0.0f, 0.0f},
                                  {40.0f + 186.0f * static_cast<float>(i), 40}, {170, 150}, kPanel);
        Bind(b, garage, kPanelOps[i]);
        bikeButtons[static_cast<std::size_t>(i)] = b.GetComponent<ks::Image>();
    }

    static constexpr const char* kPanelNames[] = {"PanelMoto", "PanelMoto1", "PanelMoto2", "PanelMoto3"};
    static constexpr const char* kSelectOps[] = {"Moto", "Moto1", "Moto2", "Moto3"};
    // These tables hold pointers to the component's own handles, so the loop below can fill
    // separately named fields by index. Glow and tick fields differ only in letter case, M1
    // against m1, and are easily swapped.
    ks::Handle<ks::GameObject>* glows[] = {&selection.M, &selection.M1, &selection.M2, &selection.M3};
    ks::Handle<ks::GameObject>* ticks[] = {&selection.m, &selection.m1, &selection.m2, &selection.m3};
    ks::Handle<ks::GameObject>* panels[] = {&garage.PanelMoto, &garage.PanelMoto1, &garage.PanelMoto2,
                                            &garage.PanelMoto3};
    // Made once and shared by the four ticks.
    const std::shared_ptr<ks::Texture2D> disc = Disc();
    for (int i = 0; i < kBikeCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const ShopBike& bike = catalogue.Bike(i);
        ks::GameObject& panel = world.CreateObject(kPanelNames[i], &r);
        // The panels all stretch over the whole root and so lie on top of each other; only one is
        // meant to show at a time.
        panel.AddComponent<ks::RectTransform>().Stretch();
        *panels[k] = &panel;
        view.panels[k] = &panel;
        ks::Transform& p = panel.transform();

        ks::GameObject& title = Widget(world, p, "BikeName", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 630}, {900, 80});
        AddLabel(world, title.transform(), "Text", bike.name, 56);

        // The selection button, with its glow behind it and its tick beside the label.
        ks::GameObject& glow = Widget(world, p, "Glow", {1.0f, 0.0f}, {1.0f, 0.0f}, {-28, 28}, {484, 174});
        // The glow is 12 units larger than the button on every side (484 x 174 around 460 x 150),
        // so it shows as a rim. It takes no pointer input and is created first, which puts it
        // behind the button.
        AddImage(glow, kGold).raycastTarget = false;
        *glows[k] = &glow;
        ks::Button& select = AddButton(world, p, "SelectButton", "Ride", {1.0f, 0.0f}, {1.0f, 0.0f},
                                       {-40, 40}, {460, 150}, kCool);
        Bind(select, selection, kSelectOps[i]);
        ks::GameObject& tick =
            Widget(world, select.transform(), "Tick", {0.0f, 0.5f}, {0.0f, 0.5f}, {30, 0}, {70, 70});
        AddImage(tick, kGold, disc).raycastTarget = false;
        *ticks[k] = &tick;
        // Bike 0 has no purchase cover, so its selection button is always reachable.
        if (i == 0) continue;

        // The purchase cover lies over the selection button until the bike is owned.
        ks::GameObject& cover = Widget(world, p, std::string("PanelCompraMoto") + std::to_string(i),
                                       {1.0f, 0.0f}, {1.0f, 0.0f}, {-20, 20}, {500, 190});
        // The cover's 500 x 190 area reaches 8 units past the glow on every side, hiding the rim
        // as well as the button.
        AddImage(cover, kPanel);
        ks::Button& buy = AddButton(world, cover.transform(), std::string("BMoto") + std::to_string(i),
                                    std::to_string(bike.panelPrice), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                    {460, 150}, kAccent);
        ks::GameObject& coin =
            Widget(world, buy.transform(), "ImageCoin", {0.0f, 0.5f}, {0.0f, 0.5f}, {34, 0}, {86, 86});
        AddImage(coin, ks::Color::white(), CoinIcon()).raycastTarget = false;
        // The component sits on the cover itself and also receives it as PanelMoto.
        BikePurchasePanel& purchase = AddPanelComponent(cover, i);
        purchase.BMoto = &buy;
        purchase.magicCoins = wallet;
        purchase.MotoCuesta = bike.panelPrice;
        purchase.PanelMoto = &cover;
        // The same panelPrice feeds the button's label, MotoCuesta and this argument; keep the
        // three equal, or the price shown and the price used could differ.
        Bind(buy, purchase, std::string("ComprarMoto") + std::to_string(i), std::to_string(bike.panelPrice));
        // Shifted by one because bike 0 has no entry: bike 1 goes to slot 0.
        view.purchase[k - 1] = &purchase;
        if (i == 1) view.PanelMoto1 = &panel;
    }
    // Added last because it takes copies of the handle arrays, which must be complete by now.
    GarageModelSwitch& follow = root.AddComponent<GarageModelSwitch>();
    follow.garage = &garage;
    follow.models = view.models;
    follow.buttons = bikeButtons;
    return view;
}

}  // namespace kickstand
