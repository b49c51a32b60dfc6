/*
 * Builds the reward chest on a preview stage and the UI around it, then wires both to an
 * HourlyReward component. The chest is a body with a hinged lid, moved by three clips named idle,
 * excited and clicked; a separate coin burst has its own looping clip and starts hidden. Clip
 * tracks find their objects by name below the animated object, so object names and track paths
 * must agree. The stage must exist before the chest, and the layer pass runs once all models are
 * in place. HourlyReward is handed the animation, the burst and the widgets last, when all of them
 * exist.
 */
#include "scenes/prefabs/chest_panel.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/hourly_reward.h"
#include "progress/player_data.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/prefabs/shop_widgets.h"

namespace kickstand {

namespace {

using namespace shop_ui;
using ks::Quaternion;
using ks::Vector3;

// The body's outer size; its underside lies on y = 0 and its front faces -z. The bands, the hinge
// and the coins' starting point are derived from these, so the chest can be resized here, apart
// from fixed offsets such as the bands' x positions.
constexpr float kWidth = 1.2f, kHeight = 0.62f, kDepth = 0.8f;
constexpr int kCoins = 10;

// Turns a finished kit into one child object with one material, which is why wood and gold pieces
// are collected in separate kits. The name serves both the object and its mesh.
ks::GameObject& Part(ks::World& w, const char* name, ks::Transform& parent, MeshKit& kit,
                     const std::shared_ptr<ks::Material>& material) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    o.AddComponent<ks::MeshRenderer>(kit.Build(name), material);
    return o;
}

// The emission colour equals the base colour, so the part keeps its hue where the stage's lights
// hardly reach it.
std::shared_ptr<ks::Material> Glowing(ks::Color c) {
    auto m = ks::LitMaterial(c, 0.8f);
    m->SetColor("_EmissionColor", c);
    return m;
}

// The chest: a wooden box with gold bands and corners, a glow inside, and a lid on a hinge along the
// back top edge (the lid's front rises as the hinge turns about x).
ks::Handle<ks::GameObject> BuildChestModel(ks::World& w, ks::GameObject& chest) {
    const auto box = ks::MeshBuilder::Box();
    const auto wood = ks::LitMaterial(ks::Color(0.47f, 0.27f, 0.12f), 0.3f);
    const auto gold = ks::LitMaterial(ks::Color(1.0f, 0.78f, 0.2f), 0.9f);
    ks::Transform& c = chest.transform();

    MeshKit body;
    body.Add(*box, {0.0f, kHeight * 0.5f, 0.0f}, Quaternion::identity(), {kWidth, kHeight, kDepth});
    Part(w, "ChestBody", c, body, wood);
    MeshKit bands;
    // The bands are 0.02 larger than the body in height and depth, so they stand 0.01 proud on
    // each side; equal sizes would leave coinciding faces that flicker.
    for (float x : {-0.38f, 0.38f})
        bands.Add(*box, {x, kHeight * 0.5f, 0.0f}, Quaternion::identity(),
                  {0.1f, kHeight + 0.02f, kDepth + 0.02f});
    bands.Add(*box, {0.0f, kHeight - 0.03f, 0.0f}, Quaternion::identity(),
              {kWidth + 0.02f, 0.06f, kDepth + 0.02f});
    // The lock plate is 0.04 deep and centred 0.02 in front of the body, so its back face meets
    // the wood at z = -0.4.
    bands.Add(*box, {0.0f, kHeight - 0.1f, -kDepth * 0.5f - 0.02f}, Quaternion::identity(),
              {0.16f, 0.2f, 0.04f});
    Part(w, "ChestBands", c, bands, gold);
    MeshKit glow;
    glow.Add(*box, {0.0f, kHeight - 0.05f, 0.0f}, Quaternion::identity(),
             {kWidth - 0.1f, 0.02f, kDepth - 0.1f});
    Part(w, "ChestGlow", c, glow, Glowing(ks::Color(1.0f, 0.86f, 0.35f)));

    // The clips turn this object through the path "Hinge"; renaming it would leave the lid still.
    ks::GameObject& hinge = w.CreateObject("Hinge", &c);
    hinge.transform().SetLocalPosition({0.0f, kHeight, kDepth * 0.5f});
    MeshKit lid;
    // Placed in the hinge's frame, so the lid reaches forward from the pivot instead of being
    // centred on it. Turning the hinge by 14 degrees lifts a point 0.8 in front of it by about
    // 0.19.
    lid.Add(*box, {0.0f, 0.12f, -kDepth * 0.5f}, Quaternion::identity(),
            {kWidth + 0.02f, 0.24f, kDepth + 0.02f});
    ks::GameObject& lidObject = Part(w, "Lid", hinge.transform(), lid, wood);
    MeshKit lidBands;
    for (float x : {-0.38f, 0.38f})
        lidBands.Add(*box, {x, 0.12f, -kDepth * 0.5f}, Quaternion::identity(), {0.1f, 0.26f, kDepth + 0.04f});
    lidBands.Add(*box, {0.0f, 0.04f, -kDepth - 0.02f}, Quaternion::identity(),
                 {0.18f, 0.14f, 0.04f});  // hasp
    Part(w, "LidBands", hinge.transform(), lidBands, gold);
    (void)lidObject;
    return &hinge;
}

// A gentle bob of 0.035 over 2.4 seconds, with equal first and last keys so the loop has no jump.
// The empty path stands for the animated object itself.
std::shared_ptr<ks::AnimationClip> IdleClip() {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "idle";
    clip->wrapMode = ks::WrapMode::Loop;
    clip->AddPositionKey("", 0.0f, {0, 0, 0});
    clip->AddPositionKey("", 1.2f, {0, 0.035f, 0});
    clip->AddPositionKey("", 2.4f, {0, 0, 0});
    clip->Track("").smooth = true;
    // A single key holds a constant pose: these two bring the chest upright and the lid shut again
    // after a clip that left them turned.
    clip->AddRotationKey("", 0.0f, Quaternion::identity());
    clip->AddRotationKey("Hinge", 0.0f, Quaternion::identity());
    clip->SetLength(2.4f);
    return clip;
}

// Two hops in 0.8 seconds, leaning 5 degrees to one side on the first and to the other on the
// second, while the lid opens 14 degrees at the top of each. All tracks start and end at rest, so
// the clip loops cleanly.
std::shared_ptr<ks::AnimationClip> ExcitedClip() {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "excited";
    clip->wrapMode = ks::WrapMode::Loop;
    const float t[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
    const float roll[] = {0.0f, 5.0f, 0.0f, -5.0f, 0.0f};
    const float hop[] = {0.0f, 0.09f, 0.0f, 0.09f, 0.0f};
    const float peek[] = {0.0f, 14.0f, 0.0f, 14.0f, 0.0f};
    // The count must match the length of the four arrays above, which are read side by side.
    for (int i = 0; i < 5; ++i) {
        clip->AddRotationKey("", t[i], Quaternion::Euler(0.0f, 0.0f, roll[i]));
        clip->AddPositionKey("", t[i], {0.0f, hop[i], 0.0f});
        clip->AddRotationKey("Hinge", t[i], Quaternion::Euler(peek[i], 0.0f, 0.0f));
    }
    clip->Track("").smooth = true;
    return clip;
}

// The chest ducks, springs up and settles by 0.6 seconds. The lid first presses 8 degrees the
// other way, then swings to 110 and falls back to 100, where its last key leaves it open.
std::shared_ptr<ks::AnimationClip> ClickedClip() {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "clicked";
    clip->wrapMode = ks::WrapMode::Once;
    clip->AddRotationKey("", 0.0f, Quaternion::identity());
    clip->AddPositionKey("", 0.0f, {0, 0, 0});
    clip->AddPositionKey("", 0.15f, {0, -0.04f, 0});
    clip->AddPositionKey("", 0.35f, {0, 0.06f, 0});
    clip->AddPositionKey("", 0.6f, {0, 0, 0});
    clip->AddRotationKey("Hinge", 0.0f, Quaternion::identity());
    clip->AddRotationKey("Hinge", 0.3f, Quaternion::Euler(-8.0f, 0.0f, 0.0f));
    clip->AddRotationKey("Hinge", 0.6f, Quaternion::Euler(110.0f, 0.0f, 0.0f));
    clip->AddRotationKey("Hinge", 0.75f, Quaternion::Euler(100.0f, 0.0f, 0.0f));
    // The coins fly as the lid opens; the prize is paid once they have landed.
    clip->AddEvent(0.55f, "EndAnim");
    clip->AddEvent(2.0f, "RewardUser");
    // The last pose key is at 0.75 seconds, so the length is set by hand; it has to stay beyond
    // the event at 2.0 for that event to lie inside the clip.
    clip->SetLength(2.1f);
    return clip;
}

// Coins rising out of the chest in a fan, looping while the burst is shown.
ks::Handle<ks::GameObject> BuildCoinBurst(ks::World& w, ks::Transform& parent) {
    ks::GameObject& burst = w.CreateObject("CoinBurst", &parent);
    const auto coinMesh = ks::MeshBuilder::Cylinder(0.09f, 0.025f, 20);
    const auto gold = Glowing(ks::Color(1.0f, 0.8f, 0.22f));
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = "burst";
    clip->wrapMode = ks::WrapMode::Loop;
    for (int i = 0; i < kCoins; ++i) {
        // The same string names the object and its tracks in the clip, which ties each coin to its
        // own path.
        const std::string name = "Coin" + std::to_string(i);
        ks::GameObject& coin = w.CreateObject(name, &burst.transform());
        coin.AddComponent<ks::MeshRenderer>(coinMesh, gold);
        // The coins are spread evenly round a circle, 36 degrees apart: coin 5 gets an angle of
        // pi.
        const float a = static_cast<float>(i) / kCoins * 6.2831853f;
        // Coins leave in four waves 0.08 seconds apart. The latest delay, 0.24, puts its peak at
        // 0.69, still before the final key at 1.2, so the keys stay in time order.
        const float delay = 0.08f * static_cast<float>(i % 4);
        // The fan is an ellipse, wider than it is deep and shifted 0.1 towards the front: coin 0
        // ends at x 0.55, z -0.1.
        const Vector3 out{std::cos(a) * 0.55f, 0.0f, std::sin(a) * 0.3f - 0.1f};
        clip->AddPositionKey(name, 0.0f, {0.0f, kHeight - 0.05f, 0.0f});
        // Holds the coin at the chest's mouth until its wave starts. For coins without delay this
        // key repeats the one before it at time 0 with the same value.
        clip->AddPositionKey(name, delay, {0.0f, kHeight - 0.05f, 0.0f});
        // The peak lies at 60 percent of the way out, at one of three heights: coin 5 has a delay
        // of 0.08, so it peaks at 0.53 seconds, 1.7 up.
        clip->AddPositionKey(name, delay + 0.45f, out * 0.6f + Vector3{0.0f, 1.5f + 0.1f * (i % 3), 0.0f});
        clip->AddPositionKey(name, 1.2f, out + Vector3{0.0f, 1.05f, 0.0f});
        clip->Track(name).smooth = true;
        // The 57.3 converts radians to degrees. The middle key is needed for the spin: the first
        // and last are the same rotation, a full turn apart, so between those two alone the coin
        // would not turn.
        clip->AddRotationKey(name, 0.0f, Quaternion::Euler(80.0f, a * 57.3f, 0.0f));
        clip->AddRotationKey(name, 0.6f, Quaternion::Euler(-80.0f, a * 57.3f + 180.0f, 0.0f));
        clip->AddRotationKey(name, 1.2f, Quaternion::Euler(80.0f, a * 57.3f + 360.0f, 0.0f));
    }
    clip->SetLength(1.2f);
    ks::Animation& anim = burst.AddComponent<ks::Animation>();
    anim.AddClip(clip, "burst");
    anim.Play("burst");
    // The burst is built and its clip started, but it stays out of sight until its object is
    // activated.
    burst.SetActive(false);
    return &burst;
}

}  // namespace

ChestPanel BuildChestPanel(ks::World& world, ks::Transform& uiParent, const ChestPanelOptions& options) {
    ChestPanel panel;
    panel.stage = BuildPreviewStage(world, options.stage);
    // Turned a little, so the lid's hinge and the chest's side show; the clips move "Chest" itself.
    ks::GameObject& stand = world.CreateObject("ChestStand", &panel.stage.deck->transform());
    stand.transform().SetLocalRotation(Quaternion::Euler(0.0f, -28.0f, 0.0f));
    ks::GameObject& chest = world.CreateObject("Chest", &stand.transform());
    // Builds the hinge directly under "Chest", where the clips added below look for it.
    panel.lid = BuildChestModel(world, chest);
    ks::Animation& anim = chest.AddComponent<ks::Animation>();
    anim.AddClip(IdleClip(), "idle");
    anim.AddClip(ExcitedClip(), "excited");
    anim.AddClip(ClickedClip(), "clicked");
    chest.AddComponent<AnimEndEvent>();
    panel.chest = &anim;
    // The burst hangs from the stand, not from the chest, so the flying coins do not share its
    // hops and leaning.
    panel.coinBurst = BuildCoinBurst(world, stand.transform());
    // The stage set the layer only on its own pieces; the chest and the coins were created after
    // that and would be missing from the preview camera's picture without a second pass.
    SetLayerRecursively(*panel.stage.root, kPreviewLayer);

    // The panel has two levels: the root carries the wallet and the reward logic, the page below
    // it carries the widgets. Hiding the page therefore does not deactivate the components on the
    // root.
    ks::GameObject& root = world.CreateObject("ChestPanel", &uiParent);
    root.AddComponent<ks::RectTransform>().Stretch();
    panel.root = &root;
    ks::GameObject& page = world.CreateObject("ChestPage", &root.transform());
    page.AddComponent<ks::RectTransform>().Stretch();
    panel.dialog = &page;
    ks::Transform& p = page.transform();

    // The countdown and its bar sit at the bottom right, clear of the chest.
    ks::GameObject& clock = Widget(world, p, "Countdown", {1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 40}, {400, 150});
    // Backgrounds and icons are taken out of raycasts so that they do not swallow clicks meant for
    // something behind them.
    AddImage(clock, kPanel).raycastTarget = false;
    ks::GameObject& timer =
        Widget(world, clock.transform(), "Time", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -14}, {380, 84});
    ks::Text& timerText = AddLabel(world, timer.transform(), "Text", "00:00:00", 64);
    ks::GameObject& track =
        Widget(world, clock.transform(), "BarTrack", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 22}, {340, 26});
    AddImage(track, kBackdrop).raycastTarget = false;
    ks::GameObject& bar = world.CreateObject("Bar", &track.transform());
    bar.AddComponent<ks::RectTransform>().Stretch();
    ks::Image& fill = AddImage(bar, kGold);
    // The bar is stretched over its whole track and grows by its fill amount, from empty at 0 to
    // full at 1, starting at the left; its rectangle need not change.
    fill.type = ks::ImageType::Filled;
    fill.fillMethod = ks::FillMethod::Horizontal;
    fill.fillOrigin = ks::FillOrigin::Left;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;

    ks::Button& claim =
        AddButton(world, p, "ClaimButton", "Claim", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {460, 150}, kAccent);
    panel.claimButton = &claim;

    ks::GameObject& purse = Widget(world, p, "RewardCoins", {0.0f, 0.0f}, {0.0f, 0.0f}, {40, 40}, {360, 150});
    AddImage(purse, kPanel).raycastTarget = false;
    ks::GameObject& icon =
        Widget(world, purse.transform(), "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {24, 0}, {90, 90});
    AddImage(icon, ks::Color::white(), CoinIcon()).raycastTarget = false;
    ks::GameObject& amount =
        Widget(world, purse.transform(), "Amount", {0.0f, 0.5f}, {0.0f, 0.5f}, {130, 0}, {210, 90});
    ks::Text& amountText = AddLabel(world, amount.transform(), "Text", "", 56, ks::TextAnchor::MiddleLeft);

    PlayerData& wallet = root.AddComponent<PlayerData>();
    wallet.coinText = &amountText;
    panel.wallet = &wallet;
    // From here on the component only receives references to what was built above, so a new widget
    // it needs has to be created before this block.
    HourlyReward& reward = root.AddComponent<HourlyReward>();
    reward.rewardTimeInMinutes = options.rewardMinutes;
    reward.randomPrizes = options.prizes;
    reward.reward4ScreenOn = options.reward4ScreenOn;
    reward.progressBar = &fill;
    reward.chestAnimPage = &anim;
    reward.claimRewardBtn = &claim;
    reward.chestUIDialog = &page;
    // The handle to the burst, which was left inactive above, so that the reward logic can reach
    // it.
    reward.coinAnim = panel.coinBurst;
    reward.timerText = &timerText;
    panel.reward = &reward;
    // The click handler is given by name, so the string must be kept in step with the method it
    // stands for.
    Bind(claim, reward, "ClaimPlayerReward");
    return panel;
}

}  // namespace kickstand
