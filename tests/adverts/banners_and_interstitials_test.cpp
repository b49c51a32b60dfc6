// Banners and interstitials: where the strips go and what marks a test banner, a button press replaces
// the advert view it made before, the SDK's interstitials load and never show, and the publisher's
// win and lose panels show a house interstitial that can be closed after a few seconds and pays nothing.

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "adverts/ad_banner.h"
#include "adverts/admob_manager.h"
#include "adverts/admob_manager2.h"
#include "adverts/jump_scene_open_ad.h"

namespace kickstand::test {
namespace {

class BannersTest : public AdvertFixture {};

// The checks index banners() by creation order: "Top" is 0, "Unloaded" is 1 and "Bottom" is 2.
TEST_F(BannersTest, EachBannerComponentMakesItsStrip) {
    Build(0, [](ks::World& w) {
        w.CreateObject("Top").AddComponent<AdBanner>();
        w.CreateObject("Unloaded").AddComponent<AdBanner2>();
        AdmobManager& m = w.CreateObject("Bottom").AddComponent<AdmobManager>();
        // The ids are filled in during the build, before the first frame runs.
        const AdvertSettings s = LabSettings();
        m.appID = s.applicationId;
        m.bannerID = s.bannerId;
        m.regularAD = s.interstitialA;
    });
    const auto& banners = service->banners();
    ASSERT_EQ(banners.size(), 3u);
    const AdvertService::Banner& top = banners[0];
    EXPECT_EQ(top.size, BannerSize::SmartFullWidth);
    EXPECT_EQ(top.position, BannerPosition::Top);
    EXPECT_TRUE(top.test) << "its request names the emulator";
    EXPECT_TRUE(service->BannerShowing(top.id));
    EXPECT_FALSE(service->BannerShowing(banners[1].id)) << "AdBanner2 never loads an advert";
    const AdvertService::Banner& bottom = banners[2];
    EXPECT_EQ(bottom.size, BannerSize::Standard);
    EXPECT_EQ(bottom.position, BannerPosition::Bottom);
    EXPECT_FALSE(bottom.test);
    EXPECT_TRUE(service->BannerShowing(bottom.id));
}

// Five rounds of presses must leave as much behind as one: a single banner and a single
// interstitial.
TEST_F(BannersTest, PressesReplaceTheViewsTheyMadeBefore) {
    ks::Handle<AdmobManager> m;
    Build(0, [&](ks::World& w) {
        m = &w.CreateObject("Bottom").AddComponent<AdmobManager>();
        const AdvertSettings s = LabSettings();
        m->appID = s.applicationId;
        m->bannerID = s.bannerId;
        m->regularAD = s.interstitialA;
    });
    for (int i = 0; i < 5; ++i) {
        m->OnClickShowBanner();
        m->OnClickShowAD();
    }
    tw.Step();
    EXPECT_EQ(service->banners().size(), 1u);
    EXPECT_EQ(service->interstitialCount(), 1u);
    int strips = 0;
    // Objects already marked for destruction are left out, as a replaced view may still be listed
    // until its destroy is carried out. The bool adds 1 for each live strip.
    tw.world().ForEachObject(
        [&](ks::GameObject& o) { strips += o.name() == "AdBannerView" && !o.destroyPending(); });
    EXPECT_EQ(strips, 1) << "one strip on screen";
    EXPECT_FALSE(service->showing()) << "interstitials load and never show";
}

// Disabling the object is what releases the interstitial; asking to show it puts nothing on
// screen.
TEST_F(BannersTest, TheMenuKeepsOneInterstitialAndDropsItWhenDisabled) {
    ks::Handle<AdmobManager2> menu;
    Build(0, [&](ks::World& w) { menu = &w.CreateObject("ADS2").AddComponent<AdmobManager2>(); });
    EXPECT_EQ(service->interstitialCount(), 1u);
    menu->ShowInterstitial();
    EXPECT_FALSE(service->showing());
    menu->gameObject().SetActive(false);
    EXPECT_EQ(service->interstitialCount(), 0u);
}

TEST_F(BannersTest, OffMeansNoStrip) {
    service->SetEnabled(false);
    Build(0, [](ks::World& w) { w.CreateObject("Top").AddComponent<AdBanner>(); });
    // With adverts off the component still registers its banner with the service, but the banner
    // does not show and no "AdBannerView" object is made.
    ASSERT_EQ(service->banners().size(), 1u);
    EXPECT_FALSE(service->BannerShowing(service->banners()[0].id));
    EXPECT_FALSE(tw.Find("AdBannerView"));
}

TEST_F(BannersTest, TheWinPanelShowsAHouseInterstitialClosableAfterItsSeconds) {
    ks::Handle<JumpSceneOpenAD> win;
    // Starts with 100 coins so that a payment or a loss would show up in the final check.
    Build(100, [&](ks::World& w) {
        ks::GameObject& panel = w.CreateObject("WinPanel");
        // Made inactive before the component is added, so the trigger waits for the
        // SetActive(true) below.
        panel.SetActive(false);
        win = &panel.AddComponent<JumpSceneOpenAD>();
        win->win = true;
    });
    win->gameObject().SetActive(true);
    ASSERT_TRUE(service->showing()) << "\"OpenWin\" is one of the settings' interstitial names";
    // A frame is 0.02 s, so this is 0.2 s into the 1 s that must pass before closing is allowed,
    // and Close has no effect yet. The 45 frames further down bring it to 1.1 s.
    tw.Step(10);
    service->Close();
    EXPECT_TRUE(service->showing()) << "not before its second is over";
    tw.Step(45);
    ASSERT_TRUE(service->closable());
    service->Close();
    EXPECT_FALSE(service->showing());
    tw.Step(10);
    EXPECT_EQ(StoredCoins(), 100);
    EXPECT_EQ(service->standIn().Count("OpenWin"), 1);
}

}  // namespace
}  // namespace kickstand::test
