// Advert pacing around the level's restart button: the restart pulse on the hub, the restart count for
// the video offer, the offer card and the no-connection panel at their times and retries, the
// interstitial schedule, and the rewarded-video button's unlocking.

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "adverts/activar_rewarded_videos.h"
#include "adverts/admob_manager1.h"
#include "adverts/advert_only.h"
#include "adverts/orvix_ads_manager1.h"
#include "adverts/reiniciar_moto.h"
#include "bike/control_hub.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace kickstand::test {
namespace {

// Which advert parts BuildLevel puts into the level. By default both manager components are there
// and the rewarded-video button is not.
struct LevelParts {
    bool ads = true;
    bool orvix = true;
    bool activar = false;
};

class PacingTest : public AdvertFixture {
public:
    // Stores the prefs before the scene is built, so components find them when they are created. A
    // `pruebas` of 0 is free ride and 1 is mission mode. Tests may call it again for another
    // level; the handles it fills then refer to the new one.
    void BuildLevel(int pruebas, LevelParts parts = {}, int reintentosVideo = 0) {
        tw.prefs().SetInt("Pruebas", pruebas);
        tw.prefs().SetInt("ReintentosVideo", reintentosVideo);
        Build(0, [&](ks::World& w) {
            hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
            hub->ESPActivo = w.CreateObject("ESPActivo");
            hub->ESPINActivo = w.CreateObject("ESPINActivo");
            if (parts.ads) ads = &w.CreateObject(kAdsObject).AddComponent<AdmobManager1>();
            card = &w.CreateObject(kOrvixAdsObject);
            if (parts.orvix) offer = &card->AddComponent<OrvixAdsManager1>();
            card->SetActive(false);
            panel = &w.CreateObject("PanelVideo");
            panel->SetActive(false);
            if (parts.activar) {
                ks::GameObject& button = w.CreateObject("Ads");
                adsButton = &button.AddComponent<ks::Button>();
                activar = &button.AddComponent<ActivarRewardedVideos>();
                activar->Ads = adsButton;
            }
            ks::GameObject& restart = w.CreateObject("Restart");
            moto = &restart.AddComponent<ReiniciarMoto>();
            moto->OrvixAds = card;
            moto->PanelVideo = panel;
        });
    }
    // Eight frames of 0.02 s are 0.16 s, so the pulse has ended and the next call counts as a
    // separate restart.
    void Restart() {
        moto->ReiniciarBike();
        tw.Step(8);  // the 0.1 s pulse is over
    }

    ks::Handle<controlHub> hub;
    ks::Handle<AdmobManager1> ads;
    ks::Handle<ks::GameObject> card, panel;
    ks::Handle<OrvixAdsManager1> offer;
    ks::Handle<ReiniciarMoto> moto;
    ks::Handle<ks::Button> adsButton;
    ks::Handle<ActivarRewardedVideos> activar;
};

TEST_F(PacingTest, ARestartHoldsTheHubsRequestForATenthOfASecond) {
    // Seven restarts are stored beforehand, so the new one shows as 8. It stays 8 through the five
    // ticks: the pulse writes the same total again instead of adding one each time.
    BuildLevel(0, {}, 7);
    moto->ReiniciarBike();
    std::vector<bool> held;
    for (int i = 0; i < 8; ++i) {
        // The fifth frame ends at 0.1 s, still inside the limit; the sixth, at 0.12 s, lets go.
        tw.Step(1, 0.02f);
        held.push_back(hub->restartBike);
        if (i < 5) {
            EXPECT_EQ(tw.prefs().GetInt("ReintentosVideo", 0), 8) << "stored on each tick of the pulse";
        }
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, true, true, false, false, false}))
        << "held while TiempoM ≤ 0.1 s, let go once it passes";
    EXPECT_EQ(moto->reintentos, 0) << "free ride counts no retries";
}

TEST_F(PacingTest, TheOfferCardComesAfter45SecondsOfFreeRideOnly) {
    BuildLevel(0);
    tw.Simulate(44.9f);
    EXPECT_FALSE(card->activeSelf());
    tw.Simulate(0.2f);
    EXPECT_TRUE(card->activeSelf());

    BuildLevel(1);
    tw.Simulate(60.0f);
    EXPECT_FALSE(card->activeSelf()) << "mission mode counts no play time";
    EXPECT_EQ(moto->Tiempo, 0.0f);
}

TEST_F(PacingTest, InterstitialsAreCalledOnTheirSchedule) {
    struct Case {
        const char* why;
        int pruebas;
        float tiempo;
        int reintentos;
        std::array<bool, 5> called;
    };
    // In free ride the play time decides, and a threshold once passed stays in force, so each
    // later row adds one flag to the row before. In mission mode the retry count must match
    // exactly: 5 calls the second interstitial, 6 calls none, 10 calls the third.
    const Case cases[] = {
        {"before two minutes", 0, 119.0f, 0, {false, false, false, false, false}},
        {"two minutes", 0, 121.0f, 0, {true, false, false, false, false}},
        {"four minutes", 0, 241.0f, 0, {true, true, false, false, false}},
        {"six minutes", 0, 361.0f, 0, {true, true, true, false, false}},
        {"eight minutes", 0, 481.0f, 0, {true, true, true, true, false}},
        {"past ten minutes all five on every tick", 0, 601.0f, 0, {true, true, true, true, true}},
        {"five retries", 1, 0.0f, 5, {false, true, false, false, false}},
        {"six retries", 1, 0.0f, 6, {false, false, false, false, false}},
        {"ten retries", 1, 0.0f, 10, {false, false, true, false, false}},
        {"fifteen retries", 1, 0.0f, 15, {false, false, false, true, false}},
        {"twenty retries", 1, 0.0f, 20, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuildLevel(c.pruebas);
        moto->Tiempo = c.tiempo;
        moto->reintentos = c.reintentos;
        // The counters are running totals, so the frame's own calls are found by comparison with
        // the counts just before it.
        const std::array<int, 5> before = ads->interstitialCalls;
        tw.Step();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ads->interstitialCalls[i] > before[i], c.called[i]) << i + 1;
    }
}

TEST_F(PacingTest, TheSecondRetryCopiesTheFlagAndTheThirdShowsTheVideoPanel) {
    service->noFill = true;  // no video can be had: the flag is 1
    BuildLevel(1);
    Restart();
    EXPECT_FALSE(card->activeSelf());
    Restart();
    EXPECT_TRUE(card->activeSelf()) << "second retry";
    EXPECT_EQ(moto->NoHayInternetB, 1);
    EXPECT_FALSE(panel->activeSelf());
    Restart();
    EXPECT_TRUE(panel->activeSelf()) << "third retry with the flag 1";
}

// The same three restarts as in the case without a video, but the copied flag is 0, so the retry
// count alone does not open the panel.
TEST_F(PacingTest, WithAVideoAtHandTheThirdRetryShowsNoPanel) {
    BuildLevel(1);
    for (int i = 0; i < 3; ++i) Restart();
    EXPECT_EQ(moto->NoHayInternetB, 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PacingTest, ClosingTheVideoPanelHidesItInTheSameTick) {
    BuildLevel(0);
    moto->NoHayInternetB = 1;
    moto->Tiempo = 61.0f;
    tw.Step();
    ASSERT_TRUE(panel->activeSelf());
    moto->QuitarVerVideo();
    tw.Step();
    EXPECT_FALSE(panel->activeSelf());
    // Two frames add just 0.04 s to the 61, so closing the panel has itself moved the clock on to
    // 70 or more.
    EXPECT_GE(moto->Tiempo, 70.0f);
}

TEST_F(PacingTest, RestartingWorksWithoutTheAdvertObjects) {
    BuildLevel(1, {.ads = false, .orvix = false});
    // Goes beyond the third restart, so the steps that turn on the card and the panel are reached
    // too. Each round is 1 + 7 frames, or 0.16 s.
    for (int i = 0; i < 4; ++i) {
        moto->ReiniciarBike();
        tw.Step();
        EXPECT_TRUE(hub->restartBike) << "restart " << i + 1;
        tw.Step(7);
        EXPECT_FALSE(hub->restartBike);
    }
    EXPECT_EQ(moto->reintentos, 4);
    // Four restarts give two warnings: a missing object is reported once, not at each press.
    int warnings = 0;
    for (const ks::LogLine& l : tw.log().lines()) warnings += l.level == ks::LogLevel::Warning;
    EXPECT_EQ(warnings, 2) << "one for \"ADS\", one for \"OrvixAds\":\n" << tw.Problems();
}

TEST_F(PacingTest, TheRewardedButtonUnlocksBeforeFirstUseAndAfter50Restarts) {
    BuildLevel(0, {.activar = true});
    tw.Step();
    EXPECT_TRUE(adsButton->interactable) << "a fresh install may use the offer";
    // Ends the first-use state: "firstRewarded" becomes 1 and the stored restarts go back to 0, so
    // the button locks until 50 have gathered.
    activar->ReiniciarReintentos();
    tw.Step(8);
    EXPECT_EQ(tw.prefs().GetInt("firstRewarded", 0), 1);
    EXPECT_FALSE(adsButton->interactable);

    Restart();
    EXPECT_EQ(tw.prefs().GetInt("ReintentosVideo", -1), 1) << "the reset holds: the restart counts from 0";

    struct Case {
        int stored;
        bool usable;
    };
    // BuildLevel does not write "firstRewarded", so it is still 1 and the stored count decides: 49
    // keeps the button locked, 50 unlocks it.
    for (const Case c : {Case{49, false}, Case{50, true}}) {
        BuildLevel(0, {.activar = true}, c.stored);
        tw.Step();
        EXPECT_EQ(adsButton->interactable, c.usable) << c.stored << " restarts stored";
    }
}

TEST_F(PacingTest, WithAdvertsOffRestartsAndFinishesPayNothingAndShowNothing) {
    service->SetEnabled(false);
    BuildLevel(1);
    card->AddComponent<AdvertOnly>();
    // Sixty restarts pass the retry counts 5, 10, 15 and 20 at which interstitials are called.
    for (int i = 0; i < 60; ++i) Restart();
    ads->ShowInterstitial();  // a finish within the time
    ads->ShowRewardBasedVideo();
    tw.Step(10);
    EXPECT_EQ(StoredCoins(), 0);
    EXPECT_FALSE(service->showing());
    EXPECT_TRUE(service->banners().empty());
    ASSERT_TRUE(card->activeSelf()) << "the pacing still turns the card on";
    // The card stays active, so hiding works through the group: fully transparent and closed to
    // input. BuildLevel itself adds no CanvasGroup to the card.
    ks::Handle<ks::CanvasGroup> group = card->GetComponent<ks::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(hub->restartBike, false);
    EXPECT_EQ(moto->reintentos, 60);
}

}  // namespace
}  // namespace kickstand::test
