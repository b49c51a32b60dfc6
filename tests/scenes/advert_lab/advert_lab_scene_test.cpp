// The AdvertLab as a player gets it: its parts are there and uniquely named, the menu's video pays 250
// coins, the offer after two mission retries pays and resets, no advert covers a moving bike, and with
// adverts off the lab plays the same with nothing shown or paid.

#include <gtest/gtest.h>

#include "advert_lab_fixture.h"
#include "adverts/activar_rewarded_videos.h"
#include "adverts/advert_views.h"
#include "adverts/reiniciar_moto.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace kickstand::test {
namespace {

// Objects are looked up by name, so each name must occur exactly once: 0 means a part is absent,
// and 2 would leave it open which one a lookup returns.
TEST(AdvertLab, HoldsBothHalvesUniquelyNamedAndRunsQuietly) {
    AdvertLabRun lab;
    for (const char* name :
         {"MagicCoins", "ADS", "UIManager", "gameScenario", "rigid_bike", "VideoButton", "WatchADButton",
          "RestartButton", "EmailButton", "MoreGameButton", "PolicyButton", "ZhuxiaoButton", "AdmobManager",
          "AdBanner", "HomePage", "ADManager"}) {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        lab.tw.world().ForEachObject([&](ks::GameObject& o) { count += o.name() == name; });
        EXPECT_EQ(count, 1) << name;
    }
    int showing = 0;
    for (const AdvertService::Banner& b : lab.service->banners()) showing += lab.service->BannerShowing(b.id);
    EXPECT_EQ(showing, 2) << "the standard banner at the bottom and the full-width one at the top";
    lab.tw.Simulate(5.0f);
    EXPECT_EQ(lab.tw.log().Count(ks::LogLevel::Error), 0) << lab.tw.Problems();
    EXPECT_EQ(lab.tw.log().Count(ks::LogLevel::Warning), 0) << lab.tw.Problems();
}

// The balance goes from the fixture's 100 to 350, and it does so before the advert is closed: the
// reward hangs on reaching the end, not on the close button.
TEST(AdvertLab, TheMenuVideoPays250CoinsAtItsEnd) {
    AdvertLabRun lab;
    lab.Click("VideoButton");
    ASSERT_TRUE(lab.service->showing());
    EXPECT_TRUE(lab.tw.Find(kFullScreenAdvertObject));
    lab.WatchToTheEnd();
    // Waiting stops as soon as the advert can be closed; these frames let the payment reach the
    // stored coins.
    lab.tw.Step(10);
    EXPECT_EQ(lab.StoredCoins(), 350);
    lab.Click(kAdvertCloseObject);
    EXPECT_FALSE(lab.service->showing());
    // The label on screen gets two more frames to catch up with the stored amount.
    lab.tw.Step(2);
    EXPECT_EQ(lab.tw.Find("MagicCoins")->GetComponentInChildren<ks::Text>()->text, "350");
}

// Covers both kinds of advert: a requested video is refused and banners already up are hidden,
// until the bike has nearly stopped again.
TEST(AdvertLab, NoAdvertCoversAMovingBike) {
    AdvertLabRun lab;
    lab.tw.Press("Up");
    // The limit of 1000 frames makes a bike that never gets going fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 1000 && MyBike::bikeSpeed < 20.0f; ++i) lab.tw.Step();
    ASSERT_GE(MyBike::bikeSpeed, 20.0f);
    lab.Click("VideoButton");
    EXPECT_FALSE(lab.service->showing());
    EXPECT_TRUE(lab.tw.log().Contains("refused: a bike is moving"));
    for (const AdvertService::Banner& b : lab.service->banners())
        EXPECT_FALSE(lab.service->BannerShowing(b.id));
    lab.tw.Release("Up");
    lab.tw.Press("Down");
    for (int i = 0; i < 2000 && MyBike::bikeSpeed >= 1.0f; ++i) lab.tw.Step();
    lab.tw.Release("Down");
    lab.tw.Step(5);
    for (const AdvertService::Banner& b : lab.service->banners())
        EXPECT_TRUE(lab.service->BannerShowing(b.id));
    // Leaves time for a late payment to show up before the coins are counted.
    lab.tw.Step(60);
    EXPECT_EQ(lab.StoredCoins(), 100) << "a refused show pays nothing";
}

// The same offer is taken twice, first backed out of and then watched to the end, so the payment
// and the reset can be tied to the watching alone.
TEST(AdvertLab, TheOfferAfterTwoRetriesPaysAndResetsOnlyWhenWatched) {
    AdvertLabRun lab([](AdvertSettings&) {}, 100);
    // The fixture has already built the lab, so after these values are stored it is built once
    // more.
    lab.tw.prefs().SetInt("Pruebas", 1);
    lab.tw.prefs().SetInt("ReintentosVideo", 12);
    lab.tw.Build(BuildAdvertLab, kAdvertLabScene);
    lab.tw.Simulate(1.5f);
    // Two restarts take the stored count from 12 to 14.
    for (int i = 0; i < 2; ++i) {
        lab.Click("RestartButton");
        lab.tw.Step(8);
    }
    ASSERT_TRUE(lab.tw.Find("OrvixAds")) << "the offer card after two retries";
    EXPECT_EQ(lab.tw.prefs().GetInt("ReintentosVideo", 0), 14);

    // A restart drops the bike, and an advert is refused while it moves, so the click has to wait.
    lab.Settle();
    lab.Click("Ads");
    ASSERT_TRUE(lab.service->showing());
    lab.tw.Press("Escape");
    lab.tw.Step();
    lab.tw.Release("Escape");
    lab.tw.Step(10);
    EXPECT_FALSE(lab.service->showing());
    EXPECT_EQ(lab.StoredCoins(), 100) << "backed out: nothing";
    EXPECT_EQ(lab.tw.prefs().GetInt("ReintentosVideo", 0), 14) << "and the offer stays";

    // The level's video is loaded once per creation: a new visit brings a new one.
    lab.tw.Build(BuildAdvertLab, kAdvertLabScene);
    lab.tw.Simulate(1.5f);
    // The stored count outlives the rebuild, so these two restarts carry on from 14.
    for (int i = 0; i < 2; ++i) {
        lab.Click("RestartButton");
        lab.tw.Step(8);
    }
    lab.Settle();
    lab.Click("Ads");
    lab.WatchToTheEnd();
    lab.tw.Step(10);
    EXPECT_EQ(lab.StoredCoins(), 350);
    // With -1 as the fallback, a missing key can't pass for a count reset to 0.
    EXPECT_EQ(lab.tw.prefs().GetInt("ReintentosVideo", -1), 0);
    EXPECT_EQ(lab.tw.prefs().GetInt("firstRewarded", 0), 1);
    lab.Click(kAdvertCloseObject);
    lab.Click("RestartButton");
    lab.tw.Step(8);
    // The restart counts from the reset value, 0 + 1. A counter still holding the old number would
    // store 17 here.
    EXPECT_EQ(lab.tw.prefs().GetInt("ReintentosVideo", -1), 1) << "the reset holds against the next restart";
}

// Switching adverts off must not disturb the game's own counting: restarts are still counted and
// the offer card is still turned on, but it can't be seen or tapped.
TEST(AdvertLab, WithAdvertsOffItPlaysTheSameAndShowsNothing) {
    AdvertLabRun lab([](AdvertSettings& s) { s.enabled = false; }, 100);
    lab.tw.prefs().SetInt("Pruebas", 1);
    lab.tw.Build(BuildAdvertLab, kAdvertLabScene);
    lab.tw.Simulate(1.5f);
    for (int i = 0; i < 60; ++i) {
        lab.Click("RestartButton");
        lab.tw.Step(8);
    }
    // The click calls the button's handler directly, so it gets through even though the button is
    // hidden, and the handler itself must show and pay nothing.
    lab.Click("VideoButton");
    lab.Click("WatchADButton");
    lab.tw.Step(200);
    EXPECT_EQ(lab.StoredCoins(), 100);
    EXPECT_FALSE(lab.service->showing());
    EXPECT_FALSE(lab.tw.Find(kFullScreenAdvertObject));
    for (const AdvertService::Banner& b : lab.service->banners())
        EXPECT_FALSE(lab.service->BannerShowing(b.id));
    for (const char* name : {"OrvixAds", "PanelVideo", "VideoButton", "WatchADButton"}) {
        ks::Handle<ks::GameObject> o = lab.tw.Find(name);
        if (!o) continue;  // not shown by the pacing
        ks::Handle<ks::CanvasGroup> g = o->GetComponent<ks::CanvasGroup>();
        // Hiding takes both settings: alpha 0 makes the object invisible, and without blocking
        // raycasts it lets taps through to whatever lies beneath.
        ASSERT_TRUE(g) << name;
        EXPECT_EQ(g->alpha, 0.0f) << name;
        EXPECT_FALSE(g->blocksRaycasts) << name;
    }
    EXPECT_TRUE(lab.tw.Find("OrvixAds")) << "the pacing still turns the card on, unseen";
    // One count for each of the 60 restarts above.
    EXPECT_EQ(lab.tw.world().FindObjectOfType<ReiniciarMoto>()->reintentos, 60);
}

}  // namespace
}  // namespace kickstand::test
