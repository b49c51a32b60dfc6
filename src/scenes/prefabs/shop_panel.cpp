/*
 * Assembles the shop carousel: preview models on a stage, the widgets over them, and the
 * VehicleManager that ties both together. The stage comes first because the models are parented to
 * its deck, and the widgets come before the manager because it is given handles to them. Button
 * presses reach the manager through operations bound by name. A small caption component follows
 * the manager's current index and writes the bike's name.
 */
#include "scenes/prefabs/shop_panel.h"

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/shop_catalogue.h"
#include "progress/vehicle_manager.h"
#include "scenes/prefabs/shop_bike_look.h"
#include "scenes/prefabs/shop_widgets.h"

namespace kickstand {

namespace {

using namespace shop_ui;

/// Names the bike the carousel shows.
class ShopBikeCaption final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ShopBikeCaption"; }
    ks::Handle<VehicleManager> carousel;
    ks::Handle<ks::Text> label;
    // Polls the carousel instead of being told of changes, and does nothing if either handle is
    // empty. Text is assigned only when it differs, so the label, built empty, is filled on the
    // first update and then left alone until the index moves.
    void Update() override {
        if (!carousel || !label) return;
        const std::string& name = LoadShopCatalogue().Bike(carousel->currentIndex).name;
        if (label->text != name) label->text = name;
    }
};

/// The buy button's pulse: its size swells a little and back, while the button offers a sale.
void AddPulse(ks::Button& button) {
    ks::GameObject& o = button.gameObject();
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "pulse";
    clip->wrapMode = ks::WrapMode::Loop;
    // Rises from 1 to 1.07 at 0.45 s and is back at 1 by 0.9 s, so the loop joins without a jump.
    // The 460 by 150 buy button peaks at 492.2 by 160.5.
    clip->AddFloatCurve("", "scale", ks::AnimationCurve::EaseInOut(0.0f, 1.0f, 0.45f, 1.07f));
    // back() is the curve added just above, so no other float curve may be added in between.
    clip->floats.back().curve.AddKey(0.9f, 1.0f);
    clip->SetLength(0.9f);
    ks::Animation& pulse = o.AddComponent<ks::Animation>();
    pulse.AddClip(clip, "pulse");
    ks::Handle<ks::RectTransform> rect = o.GetComponent<ks::RectTransform>();
    // The resting size is captured once and each value multiplies it, so the swelling never
    // accumulates. The button must have its final size before this runs, and a later resize is
    // overwritten while the pulse plays.
    const ks::Vector2 size = rect->sizeDelta;
    // The path and property names are ignored because the clip has a single curve. The handle is
    // checked on each call, as the button may be gone by then.
    pulse.SetFloatHandler([rect, size](std::string_view, std::string_view, float value) {
        if (ks::RectTransform* r = rect.get()) r->sizeDelta = size * value;
    });
    pulse.Play("pulse");
}

}  // namespace

ShopPanel BuildShopPanel(ks::World& world, ks::Transform& uiParent, ks::Handle<MagicCoins> wallet,
                         const ShopPanelOptions& options) {
    ShopPanel panel;
    const ShopCatalogue& catalogue = LoadShopCatalogue();

    panel.stage = BuildPreviewStage(world, options.stage);
    // The panel has four model slots, so kBikeCount must not exceed 4. Model i shows catalogue
    // bike i, which lets the caption look names up by the carousel's index.
    for (int i = 0; i < kBikeCount; ++i)
        panel.models[static_cast<std::size_t>(i)] =
            BuildBikePreview(world, panel.stage.deck->transform(), ShopBikeLook(catalogue.Bike(i)),
                             "ShopBike" + std::to_string(i));

    ks::GameObject& root = world.CreateObject("ShopPanel", &uiParent);
    root.AddComponent<ks::RectTransform>().Stretch();
    panel.root = &root;
    ks::Transform& r = root.transform();

    ks::GameObject& caption = Widget(world, r, "BikeName", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 630}, {900, 80});
    ks::Text& name = AddLabel(world, caption.transform(), "Text", "", 56, ks::TextAnchor::MiddleCenter, kInk);

    // The arrows stand just outside the preview, level with its middle.
    const ks::Rect& view = options.stage.viewport;
    // The viewport's fractions serve directly as anchors: y 0.3 with height 0.4 puts the arrows at
    // 0.5. The left arrow pivots on its right edge and the right arrow on its left edge, so each
    // keeps a gap of 20 units from the view.
    const float middle = view.y + view.height * 0.5f;
    panel.leftButton =
        &AddButton(world, r, "Left", "<", {view.x, middle}, {1.0f, 0.5f}, {-20, 0}, {150, 150});
    panel.rightButton =
        &AddButton(world, r, "Right", ">", {view.x + view.width, middle}, {0.0f, 0.5f}, {20, 0}, {150, 150});

    ks::Button& buy =
        AddButton(world, r, "BuyButton", "", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {460, 150}, kAccent);
    ks::GameObject& coin =
        Widget(world, buy.transform(), "ImageCoin", {0.0f, 0.5f}, {0.0f, 0.5f}, {34, 0}, {86, 86});
    // The coin lies over the button and would otherwise take presses meant for it.
    AddImage(coin, ks::Color::white(), CoinIcon()).raycastTarget = false;
    AddPulse(buy);
    panel.buyButton = &buy;

    ks::GameObject& hint = Widget(world, r, "NoMoneyHint", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 215}, {640, 96});
    AddImage(hint, kDanger).raycastTarget = false;
    AddLabel(world, hint.transform(), "Text", "金币不足 · Not enough coins", 44);
    hint.SetActive(false);

    VehicleManager& vm = root.AddComponent<VehicleManager>();
    for (const ks::Handle<ks::GameObject>& m : panel.models) vm.vehicles.push_back(m);
    vm.coinsToSubtracts = catalogue.CarouselPrices();
    vm.magicCoins = wallet;
    vm.BuyButton = &buy;
    vm.ImageCoin = &coin;
    vm.NoMoneyHintObj = &hint;
    vm.leftButton = panel.leftButton;
    vm.rightButton = panel.rightButton;
    panel.vehicles = &vm;
    // Operation names are plain strings used only when a button is pressed, so renaming an
    // operation in the manager raises no compile error here.
    Bind(*panel.leftButton, vm, "PreviousVehicle");
    Bind(*panel.rightButton, vm, "NextVehicle");
    Bind(buy, vm, "TryBuyMoto");

    ShopBikeCaption& captionText = root.AddComponent<ShopBikeCaption>();
    captionText.carousel = &vm;
    captionText.label = &name;
    return panel;
}

}  // namespace kickstand
