// Rewarded videos as a player meets them: the menu's video button pays 250 coins once the video has
// run to its end, none when it is backed out of or cannot be had, and never a stale copy of the
// balance; while the video shows the game stands still and hears nothing.

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "adverts/admob_manager2.h"
#include "adverts/orvix_ads_manager1.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_capture.h"
#include "progress/wallet.h"

namespace kickstand::test {
namespace {

// Holds the menu that owns the video button. BuildMenu fills the handle anew, so a loop over cases
// gets a fresh component, and with it a fresh video, in each round.
class RewardedVideoTest : public AdvertFixture {
public:
    // Builds the scene with the given stored balance and puts the component on an object named
    // "ADS2". Presses go through the handle afterwards, so this has to run before a test touches
    // the menu.
    void BuildMenu(int coins) {
        Build(coins, [&](ks::World& w) { menu = &w.CreateObject("ADS2").AddComponent<AdmobManager2>(); });
    }
    ks::Handle<AdmobManager2> menu;
};

// Follows one payment from press to balance: 100 coins stored, 250 added, 350 expected in all
// three cases. A second reward event or a second press must not turn that into 600.
TEST_F(RewardedVideoTest, TheMenuVideoPaysOnceAtItsEnd) {
    struct Case {
        const char* why;
        std::function<void(RewardedVideoTest&)> during;  // after the first press, before the end
        std::function<void(RewardedVideoTest&)> atEnd;   // at the reward event
    };
    // An empty function means the case adds nothing at that point. The loop tests for this before
    // calling, because calling an empty std::function throws.
    const Case cases[] = {
        {"watched to the end", {}, {}},
        {"the reward event comes twice",
         {},
         [](RewardedVideoTest& t) { t.menu->rewardBaseVideo.listener().rewarded(250, "coins"); }},
        {"the button is pressed again while it shows",
         [](RewardedVideoTest& t) { t.menu->ShowRewardBasedVideo(); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Without this, the log lines checked below could be left over from the round before.
        tw.log().Clear();
        BuildMenu(100);
        menu->ShowRewardBasedVideo();
        ASSERT_TRUE(service->showing());
        if (c.during) c.during(*this);
        WatchToTheEnd();
        if (c.atEnd) c.atEnd(*this);
        // The reward event has already come here, yet the balance is unchanged: the payment
        // follows after a delay of more than 0.1 s.
        EXPECT_EQ(StoredCoins(), 100) << "nothing is paid as the video starts or within 0.1 s";
        tw.Step(6);  // 0.12 s of real time
        EXPECT_EQ(StoredCoins(), 350);
        EXPECT_TRUE(tw.log().Contains("HandleRewardBasedVideoRewarded event received for 250 coins"));
        EXPECT_TRUE(tw.log().Contains("video acabado"));
        service->Close();
        EXPECT_FALSE(service->showing());
        // Ten more steps are 0.2 s, longer than the payment delay, so a second payment still on
        // its way would show up here as 600.
        tw.Step(10);
        EXPECT_EQ(StoredCoins(), 350) << "paid once";
        // The menu is not rebuilt before this press, so it finds the video it was created with
        // already spent.
        menu->ShowRewardBasedVideo();
        EXPECT_FALSE(service->showing()) << "one video per creation, used up by its show";
    }
}

// Covers the ways to miss the reward, two that stop a running video and two that keep it from
// being had. Each must leave the 100 coins as they were and give back the clock and the keys.
TEST_F(RewardedVideoTest, NothingIsPaidWithoutAWatchedVideo) {
    struct Case {
        const char* why;
        std::function<void(RewardedVideoTest&)> before;  // before the press
        std::function<void(RewardedVideoTest&)> during;  // while it shows
    };
    const Case cases[] = {
        {"Escape mid-countdown",
         {},
         [](RewardedVideoTest& t) {
             // Twenty steps are 0.4 s, so the Escape arrives while the countdown is still running.
             t.tw.Step(20);
             t.PressEscape();
         }},
        {"no fill", [](RewardedVideoTest& t) { t.service->noFill = true; }, {}},
        {"adverts off", [](RewardedVideoTest& t) { t.service->SetEnabled(false); }, {}},
        {"a scene load mid-video",
         {},
         [](RewardedVideoTest& t) {
             t.tw.Step(20);
             t.tw.world().LoadSceneNow("Other", [](ks::World&) {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The service outlives a round of the loop, so what an earlier case switched off is
        // switched on again first.
        service->noFill = false;
        service->SetEnabled(true);
        // Runs ahead of BuildMenu so that the menu is created with the advert already unavailable,
        // not just pressed in that state.
        if (c.before) c.before(*this);
        BuildMenu(100);
        menu->ShowRewardBasedVideo();
        if (c.during) c.during(*this);
        // 200 steps are 4 s, far beyond the payment delay, so a late payment would be caught.
        tw.Step(200);
        EXPECT_FALSE(service->showing());
        EXPECT_EQ(StoredCoins(), 100);
        EXPECT_EQ(ks::Time::timeScale(), 1.0f) << "the game's clock runs again";
        EXPECT_FALSE(ks::InputCapture::Active());
    }
}

// Guards against writing back a balance remembered from the reward: 100 + 250 = 350, less 300 is
// 50, and it must still be 50 after a further 0.6 s.
TEST_F(RewardedVideoTest, APurchaseAfterTheRewardStays) {
    BuildMenu(100);
    menu->ShowRewardBasedVideo();
    WatchToTheEnd();
    service->Close();
    tw.Step(10);
    ASSERT_EQ(StoredCoins(), 350);
    ASSERT_TRUE(Wallet::Pay(300));  // the shop sells a bike: 50 left
    tw.Step(30);
    EXPECT_EQ(StoredCoins(), 50) << "no stale copy of the balance is written back";
    EXPECT_EQ(wallet->coins, 50);
}

TEST_F(RewardedVideoTest, WhileItShowsTheGameStandsStillAndHearsNothing) {
    BuildMenu(0);
    // An unusual scale, so that the end of the test can tell a restored value from a plain reset
    // to 1.
    ks::Time::SetTimeScale(0.5f);
    menu->ShowRewardBasedVideo();
    tw.Step();
    EXPECT_EQ(ks::Time::timeScale(), 0.0f);
    // Another part of the game sets the scale during the advert. The next step must force it back
    // to 0, and this 1 must not become the value restored at the close.
    ks::Time::SetTimeScale(1.0f);  // a pause menu letting go
    tw.Step();
    EXPECT_EQ(ks::Time::timeScale(), 0.0f) << "held at 0 till it closes";
    EXPECT_TRUE(ks::InputCapture::Active());
    tw.Press("Up");
    tw.Step();
    EXPECT_FALSE(ks::Input::GetKey("Up")) << "keys go to the advert";
    tw.Release("Up");

    const float left = service->secondsLeft();
    tw.world().SetApplicationPaused(true);
    // Fifty steps would take a full second off the countdown if it ran on while paused.
    tw.Step(50);
    EXPECT_FLOAT_EQ(service->secondsLeft(), left) << "the countdown stops while the app is paused";
    tw.world().SetApplicationPaused(false);
    tw.Step(5);
    EXPECT_LT(service->secondsLeft(), left);

    service->Close();
    EXPECT_TRUE(service->showing()) << "no close before the end";
    WatchToTheEnd();
    ASSERT_TRUE(service->closable());
    const FullScreenAdvertView* view = service->view();
    // Stops the test here if there is no view, since the lines below dereference it.
    ASSERT_NE(view, nullptr);
    // The close button is looked at one step after the video ends, giving the view a frame to show
    // it.
    tw.Step();
    EXPECT_TRUE(view->closeButton->activeSelf()) << "a close button once done";
    service->Close();
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(ks::Time::timeScale(), 0.5f) << "the time scale from before the advert comes back";
}

// Two rewards with a finish between them: 250 + 40 + 250 = 540. Adding to a balance remembered
// from the first reward would give 500 and lose the 40.
TEST_F(RewardedVideoTest, TheOfferCardPaysOntoTheBalanceStoredAtThatMoment) {
    ks::Handle<OrvixAdsManager1> offer;
    Build(0,
          [&](ks::World& w) { offer = &w.CreateObject(kOrvixAdsObject).AddComponent<OrvixAdsManager1>(); });
    offer->HeVistoElVideo();
    Wallet::Earn(40);  // a finish pays meanwhile
    offer->HeVistoElVideo();
    EXPECT_EQ(StoredCoins(), 540) << "the finish's 40 coins stay";
    // The stored balance is right at once, while the wallet component is given one frame to pick
    // it up.
    tw.Step();
    EXPECT_EQ(wallet->coins, 540) << "the wallet follows";
}

// A refused load leaves nothing to show, and it does not spoil the object: the same video then
// loads with the configured unit.
TEST_F(RewardedVideoTest, AnUnknownUnitLoadsNothing) {
    Build(0, {});
    RewardedVideo video;
    EXPECT_FALSE(video.LoadAd("some-other-unit"));
    EXPECT_FALSE(video.Show("test"));
    EXPECT_TRUE(video.LoadAd(service->settings().rewardedId));
}

// The card's flag is 0 while a video can be had and 1 otherwise. It is read after a step each
// time, as it follows the service from frame to frame.
TEST_F(RewardedVideoTest, NoVideoCanBeHadWhenOffOrWithoutFill) {
    ks::Handle<OrvixAdsManager1> offer;
    Build(0,
          [&](ks::World& w) { offer = &w.CreateObject(kOrvixAdsObject).AddComponent<OrvixAdsManager1>(); });
    tw.Step();
    EXPECT_EQ(offer->NoHayInternet, 0);
    service->noFill = true;
    tw.Step();
    EXPECT_EQ(offer->NoHayInternet, 1);
    // Fill comes back before the adverts go off, so the last check rests on the switch alone.
    service->noFill = false;
    service->SetEnabled(false);
    tw.Step();
    EXPECT_EQ(offer->NoHayInternet, 1);
}

}  // namespace
}  // namespace kickstand::test
