// The Shop scene and the shop's builders as a player gets them: everything is wired, the previews
// never simulate and stay on their layer, every button is a thumb wide inside the safe area on screens
// from 4:3 to 19.5:9, a quiet minute logs nothing wrong, and the TestTrack bike wears the selection.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "progress/hourly_reward.h"
#include "progress/magic_coins.h"
#include "progress/shop_catalogue.h"
#include "progress/vehicle_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/prefabs/bike_preview.h"
#include "scenes/shop/shop_tabs.h"
#include "scenes/touch_target_checks.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Loads the real Shop and TestTrack scenes into a test world, drives them through the operations,
// messages and button events their interface uses, and checks the objects and the saved
// preferences that result. The fixture registers the scenes, loads the Shop and steps once before
// it looks up the tabs. Tests that need saved values in place before loading build their own world
// instead. Looking an object up by name doubles as a visibility check, since a hidden panel is
// expected not to be found.
struct ShopSceneFixture {
    ShopSceneFixture() {
        RegisterGameScenes(tw.world().scenes());
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here and a test that depends on the tabs asserts the handle itself.
        EXPECT_TRUE(tw.world().LoadSceneNow("Shop"));
        tw.Step();
        tabs = tw.world().FindObjectOfType<ShopTabs>();
    }
    ks::test::TestWorld tw;
    ks::Handle<ShopTabs> tabs;
};

TEST(ShopScene, FreshInstallShowsTheWalletTheCarouselAndQuietMinute) {
    ShopSceneFixture s;
    ks::test::TestWorld& tw = s.tw;
    ASSERT_TRUE(s.tabs);
    ks::Handle<ks::GameObject> wallet = tw.Find("MagicCoins");
    ASSERT_TRUE(wallet && wallet->GetComponent<MagicCoins>());
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "0");
    // The label reads "selected": with nothing saved, bike 0 already counts as owned and chosen.
    EXPECT_EQ(tw.Find("BuyButton")->GetComponentInChildren<ks::Text>()->text, "已选择");
    EXPECT_FALSE(tw.Find("Left")) << "no bike before the first";
    // There are two wallets under separate keys. This one starts at 1000, while the Balance label
    // follows `coins` and reads 0.
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), 1000);

    for (const char* op : {"ShowGarage", "ShowChest", "ShowShop"}) s.tabs->CallOperation(op);
    s.tabs->CallOperation("AddTestCoins");
    EXPECT_EQ(tw.prefs().GetInt("coins"), 5000);
    // That is 1200 steps of 0.05 s, run after each tab has been opened, so trouble left behind by
    // any of them has time to reach the log.
    tw.Simulate(60.0f, 0.05f);
    EXPECT_EQ(tw.Problems(), "");
}

TEST(ShopScene, ResetAllAsksFirstThenStartsOverFromAnEmptyStore) {
    ShopSceneFixture s;
    ks::test::TestWorld& tw = s.tw;
    // Gives the reset a purchase to erase as well as the coins.
    tw.prefs().SetInt("MotoPurchased_2", 1);
    s.tabs->CallOperation("AddTestCoins");
    tw.Step();
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "5000");
    s.tabs->CallOperation("AskReset");
    EXPECT_TRUE(tw.Find("ConfirmReset"));
    s.tabs->CallOperation("CancelReset");
    EXPECT_FALSE(tw.Find("ConfirmReset"));
    EXPECT_EQ(tw.prefs().GetInt("coins"), 5000) << "keeping changes nothing";
    s.tabs->CallOperation("AskReset");
    s.tabs->CallOperation("ConfirmReset");
    // The scene starts over here, so the checks below look objects up afresh by name and no longer
    // go through `s.tabs`.
    tw.Step(2);
    EXPECT_TRUE(tw.log().Contains("Deleted"));
    EXPECT_FALSE(tw.prefs().HasKey("coins"));
    EXPECT_FALSE(tw.prefs().HasKey("MotoPurchased_2"));
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), 1000) << "the scene starts over as on a fresh install";
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "0");
    // The chest's count begins again from nothing; the margin below 1.0 allows for the steps taken
    // since.
    EXPECT_LT(tw.prefs().GetFloat("TIMER_REWARD"), 1.0f);
}

TEST(ShopScene, TabsShowOnePanelAndItsStage) {
    ShopSceneFixture s;
    s.tabs->CallOperation("ShowGarage");
    s.tw.Step();
    EXPECT_TRUE(s.tw.Find("GaragePanel"));
    EXPECT_TRUE(s.tw.Find("GarageStage"));
    EXPECT_FALSE(s.tw.Find("ShopPanel"));
    EXPECT_FALSE(s.tw.Find("ShopStage"));
    EXPECT_FALSE(s.tw.Find("ChestPage"));
    EXPECT_TRUE(s.tw.Find("ChestPanel")) << "the chest keeps counting while another tab shows";
}

TEST(ShopScene, PreviewsNeverSimulateAndOnlyPreviewCamerasDrawThem) {
    ShopSceneFixture s;
    ks::World& world = s.tw.world();
    for (const char* stage : {"ShopStage", "GarageStage", "ChestStage"}) {
        SCOPED_TRACE(stage);
        // The first letters S, G and C tell the three stages apart. The tab has to be shown before
        // the lookup, because the stage of a hidden tab is not found.
        s.tabs->Show(stage[0] == 'S'   ? ShopTabs::kShop
                     : stage[0] == 'G' ? ShopTabs::kGarage
                                       : ShopTabs::kChest);
        s.tw.Step();
        ks::Handle<ks::GameObject> root = s.tw.Find(stage);
        ASSERT_TRUE(root);
        for (ks::Rigidbody* body : root->GetComponentsInChildren<ks::Rigidbody>(true))
            EXPECT_FALSE(body->enabled()) << body->name();
        for (ks::Collider* c : root->GetComponentsInChildren<ks::Collider>(true)) EXPECT_FALSE(c->enabled());
        for (ks::MeshRenderer* r : root->GetComponentsInChildren<ks::MeshRenderer>(true))
            EXPECT_EQ(r->gameObject().layer(), kPreviewLayer) << r->name();
    }
    for (ks::Camera* camera : world.FindObjectsOfType<ks::Camera>(true)) {
        // A camera must draw the preview layer alone or not at all. A mask with that bit and
        // others set is neither `preview` nor `main`, so it fails.
        const bool preview = camera->cullingMask == (1u << kPreviewLayer);
        const bool main = (camera->cullingMask & (1u << kPreviewLayer)) == 0;
        EXPECT_TRUE(preview || main) << camera->name() << " draws the preview layer with the rest";
    }
    EXPECT_FALSE(world.Find("rigid_bike")) << "no riding bike in the shop";
}

TEST(ShopScene, EveryButtonIsAThumbWideInsideTheSafeAreaOnEveryScreenShape) {
    const test::TouchScreenCase cases[] = {
        {"4:3 tablet", 2048, 1536, 264.0f, {}},
        {"desktop 16:9", 1920, 1080, 96.0f, {}},
        {"small dense 16:9", 1280, 720, 320.0f, {}},
        {"19.5:9 notch on both sides", 2340, 1080, 420.0f, {90, 90, 0, 30}},
        {"19.5:9 notch on the left", 2400, 1080, 400.0f, {110, 0, 0, 40}},
    };
    for (const test::TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Set before the fixture loads the scene, so the Shop is laid out for this screen from its
        // first frame.
        ks::Screen::SetSize(c.w, c.h);
        ks::Screen::SetDpi(c.dpi);
        ks::SafeArea::SetInsets(c.insets);
        ShopSceneFixture s;
        const ks::Rect safe = ks::SafeArea::Of(static_cast<float>(c.w), static_cast<float>(c.h));
        // This is 0.3 inch in pixels: 96 at 320 dpi, 28.8 at 96 dpi.
        const float least = c.dpi * 48.0f / 160.0f;
        for (int tab : {ShopTabs::kShop, ShopTabs::kGarage, ShopTabs::kChest}) {
            s.tabs->Show(tab);
            // Bike 2 is not owned in a fresh store, so its purchase cover lies over the ride
            // button, which is the case the filter below leaves out.
            if (tab == ShopTabs::kGarage) s.tw.Find("GaragePanel")->SendMessage("MotoGarage2");
            s.tw.Step();
            // Every button a finger can reach: a ride button under its purchase cover is not one.
            std::vector<std::string> names;
            // A button is skipped only when all three hold: it is SelectButton, the garage tab is
            // showing and bike 2's cover is present.
            for (ks::Button* b : s.tw.world().FindObjectsOfType<ks::Button>())
                if (b->name() != "SelectButton" || tab != ShopTabs::kGarage || !s.tw.Find("PanelCompraMoto2"))
                    names.push_back(b->name());
            test::ExpectTargetsUsable(
                names,
                [&](const char* name) {
                    return s.tw.Find(name)->GetComponent<ks::RectTransform>()->screenRect();
                },
                least, safe);
            // Keeps the size check from passing on a list that is nearly or wholly empty.
            EXPECT_GE(names.size(), 6u);
        }
    }
    // A plain TEST has no TearDown, and these static settings outlast the fixture, so they are put
    // back by hand for the tests that follow.
    ks::Screen::SetSize(1280, 720);
    ks::Screen::SetDpi(96.0f);
    ks::SafeArea::SetInsets({});
}

TEST(ShopScene, AGarageBikeBoughtAtItsPanelUncoversItsRideButton) {
    ShopSceneFixture s;
    s.tabs->Show(ShopTabs::kGarage);
    ks::Handle<ks::GameObject> garage = s.tw.Find("GaragePanel");
    garage->SendMessage("MotoGarage1");
    s.tw.Step();
    ks::Handle<ks::GameObject> cover = s.tw.Find("PanelCompraMoto1");
    ASSERT_TRUE(cover);
    // Ten coins are below the panel price, so this first attempt must be refused and answered with
    // the hint.
    s.tw.prefs().SetInt("coins", 10);
    cover->SendMessage("ComprarMoto1");
    s.tw.Step();
    EXPECT_TRUE(s.tw.Find("NoMoneyHintText(Clone)")) << "the game registered the hint's template";
    s.tw.Simulate(1.1f);
    EXPECT_FALSE(s.tw.Find("NoMoneyHintText(Clone)"));
    // The same cover takes the second attempt, so a refused purchase has to leave it in place and
    // working.
    s.tw.prefs().SetInt("coins", 30000);
    cover->SendMessage("ComprarMoto1");
    s.tw.Step();
    EXPECT_FALSE(s.tw.Find("PanelCompraMoto1"));
    // The price is read from the catalogue, so changing it there does not break the test as long
    // as it stays within 30000.
    EXPECT_EQ(s.tw.prefs().GetInt("coins"), 30000 - LoadShopCatalogue().Bike(1).panelPrice);
    EXPECT_EQ(s.tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text,
              std::to_string(30000 - LoadShopCatalogue().Bike(1).panelPrice));
    garage->SendMessage("Moto1");
    EXPECT_EQ(s.tw.prefs().GetInt("SelectMoto"), 1);
}

TEST(ShopScene, AClaimOpensTheChestShowsTheCoinsAndPaysTheRewardWalletOnce) {
    ks::test::TestWorld tw;
    // Saved before the scene loads, so the chest finds its count already full and is ready to
    // claim at once.
    tw.prefs().SetFloat("TIMER_REWARD", 60.0f);
    RegisterGameScenes(tw.world().scenes());
    ASSERT_TRUE(tw.world().LoadSceneNow("Shop"));
    ks::Handle<ShopTabs> tabs = tw.world().FindObjectOfType<ShopTabs>();
    tabs->Show(ShopTabs::kChest);
    tw.Step(2);
    ks::Handle<HourlyReward> chest = tw.world().FindObjectOfType<HourlyReward>();
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->chestAnimPage->IsPlaying("excited"));
    ks::Handle<ks::Button> claim = tw.Find("ClaimButton")->GetComponent<ks::Button>();
    EXPECT_TRUE(claim->interactable);
    claim->onClick.Invoke();
    claim->onClick.Invoke();  // a second press while the lid opens
    // One second in, the claim is caught halfway: the lid is already up and the coins are still in
    // the air.
    tw.Simulate(1.0f);
    EXPECT_TRUE(tw.Find("CoinBurst")) << "the coins fly as the lid opens";
    EXPECT_GT(tw.Find("Hinge")->transform().localEulerAngles().x, 60.0f) << "the lid is open";
    // By 2.5 s in all, the burst has gone, the prize is in the wallet and the count has started
    // again with the button disabled.
    tw.Simulate(1.5f);
    // The wallet starts at 1000, so a balance of 1100 means a prize of 100.
    const int prize = tw.prefs().GetInt("PLAYER_COINS") - 1000;
    EXPECT_TRUE(prize == 50 || prize == 100 || prize == 150 || prize == 250) << prize;
    EXPECT_FALSE(tw.Find("CoinBurst"));
    EXPECT_TRUE(chest->TimerOn());
    EXPECT_FALSE(claim->interactable);
    EXPECT_EQ(tw.Problems(), "");
}

TEST(TestTrackLook, TheBikeWearsTheSelectedBikesLook) {
    struct Case {
        const char* why;
        int selected;
        bool owned;
        int shows;
    };
    const Case cases[] = {
        {"fresh install", 0, true, 0},
        {"the motocross bike, owned", 3, true, 3},
        {"a bike not owned rides as bike 0", 2, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ks::test::TestWorld tw;
        // The selection is saved first because the paint is read straight after loading, with no
        // step between.
        tw.prefs().SetInt("SelectMoto", k.selected);
        // Bike 0 needs no purchase key, so its case writes none even though it is marked as owned.
        if (k.owned && k.selected > 0) tw.prefs().SetInt("MotoPurchased_" + std::to_string(k.selected), 1);
        RegisterGameScenes(tw.world().scenes());
        ASSERT_TRUE(tw.world().LoadSceneNow("TestTrack"));
        ks::Handle<ks::GameObject> paint = tw.Find("paint");
        ASSERT_TRUE(paint);
        const ks::Color c = paint->GetComponent<ks::MeshRenderer>()->sharedMaterial()->color();
        EXPECT_EQ(c, LoadShopCatalogue().Bike(k.shows).paint);
        // The fender must be there for a motocross bike and absent for any other, so the handle is
        // reduced to a bool and compared with the catalogue's flag.
        EXPECT_EQ(static_cast<bool>(tw.Find("mx_fender")), LoadShopCatalogue().Bike(k.shows).motocross);
    }
}

}  // namespace
}  // namespace kickstand
