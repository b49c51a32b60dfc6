// The reward chest on a fake wall clock: counting down, time away, clock changes, time zones, claims
// and the video check of the second chest.

#include "progress/hourly_reward.h"

#include <gtest/gtest.h>

#include <memory>

#include "adverts/advert_service.h"
#include "adverts/hourly_reward1.h"
#include "adverts/orvix_ads_manager1.h"
#include "engine/anim/animation.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/player_data.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Wall times are counted in microseconds, so this is one second in that unit.
constexpr int64_t kSecond = 1000000;
// 2026-12-25 12:00:00 UTC.
constexpr int64_t kChristmasNoon = 1798200000LL * kSecond;

// A wall clock the test moves by hand.
struct FakeClock {
    // The second field is the zone offset in seconds: 3600 is +01:00, so local time reads 13:00
    // while UTC is 12:00.
    ks::WallTime now{kChristmasNoon, 3600};
    // The lambda reads now on each call, so a change to the instant or the offset takes effect at
    // once. It holds this, so a FakeClock must stay where it was built. Keep now declared first:
    // it is then destroyed after the clock that reads it.
    ks::ScopedWallClock scoped{[this] { return now; }};
    // Negative seconds set the clock back. Simulated frames do not move this clock, so a test
    // controls game time (Step, Simulate) and time away (Advance) separately.
    void Advance(double seconds) { now.utcMicros += static_cast<int64_t>(seconds * kSecond); }
};

// Builds a clip of 0.5 s. The "clicked" one carries the claim: its event at 0.4 s names
// RewardUser, which pays, so a test has to run frames past that point before it reads the wallet.
std::shared_ptr<ks::AnimationClip> StateClip(const char* name) {
    auto clip = std::make_shared<ks::AnimationClip>();
    clip->name = name;
    clip->SetLength(0.5f);
    if (std::string_view(name) == "clicked") {
        clip->AddEvent(0.2f, "EndAnim");
        clip->AddEvent(0.4f, "RewardUser");
    }
    return clip;
}

// Registers a separate clip under each state name, so Plays can ask for a state by the same
// string.
ks::Animation& AddChest(ks::World& world, const char* name) {
    ks::Animation& a = world.CreateObject(name).AddComponent<ks::Animation>();
    for (const char* s : {"idle", "excited", "clicked"}) a.AddClip(StateClip(s), s);
    return a;
}

// A chest scene: the chest with its bar, label, button and two animated chests, the reward wallet.
template <class Chest = HourlyReward>
struct ChestScene {
    struct Options {
        float minutes = 1.0f;
        bool screenOnly = false;
        std::vector<int32_t> prizes{50, 100};
        int noHayInternet = -1;  // -1: no "OrvixAds"
    };
    // Builds the scene in tw. Saved values a test wants the chest to start from must be in
    // tw.prefs() before this runs.
    ChestScene(ks::test::TestWorld& tw, Options o) : tw(tw) {
        tw.Build([&](ks::World& world) {
            if (o.noHayInternet >= 0)
                world.CreateObject("OrvixAds").AddComponent<OrvixAdsManager1>().NoHayInternet =
                    o.noHayInternet;
            wallet = &world.CreateObject("PlayerData").AddComponent<PlayerData>();
            ks::Animation& main = AddChest(world, "ChestMain");
            ks::Animation& page = AddChest(world, "ChestPage");
            page.gameObject().AddComponent<AnimEndEvent>();
            ks::GameObject& coins = world.CreateObject("CoinBurst");
            // The burst starts hidden, so finding it hidden after a claim means it was left or put
            // back in that state.
            coins.SetActive(false);
            Chest& c = world.CreateObject("Reward").template AddComponent<Chest>();
            c.rewardTimeInMinutes = o.minutes;
            c.reward4ScreenOn = o.screenOnly;
            c.randomPrizes = o.prizes;
            c.progressBar = &world.CreateObject("Bar").AddComponent<ks::Image>();
            c.timerText = &world.CreateObject("Timer").AddComponent<ks::Text>();
            c.claimRewardBtn = &world.CreateObject("Claim").AddComponent<ks::Button>();
            c.chestAnimMain = &main;
            c.chestAnimPage = &page;
            c.coinAnim = &coins;
            chest = &c;
        });
        // A frame of zero length lets the components start without moving the count. A test that
        // then steps 0.3 s sees exactly 59.7 s left of a minute.
        tw.Step(1, 0.0f);
    }
    bool Claimable() const { return chest->claimRewardBtn->interactable; }
    std::string Label() const { return chest->timerText->text; }
    bool Plays(const char* chestName, const char* state) const {
        return tw.Find(chestName)->template GetComponent<ks::Animation>()->IsPlaying(state);
    }
    // Claims through the button and lets the "clicked" clip run its events.
    void Claim() {
        // 40 frames of 0.02 s make 0.8 s, which outlasts the 0.5 s clip and its payout event at
        // 0.4 s. The restarted count may already hold a fraction of a second when this returns.
        chest->ClaimPlayerReward();
        tw.Step(40, 0.02f);
    }
    ks::test::TestWorld& tw;
    ks::Handle<Chest> chest;
    ks::Handle<PlayerData> wallet;
};

using Options = ChestScene<>::Options;

TEST(HourlyReward, AOneMinuteWaitCountsDownThenWakesTheChest) {
    FakeClock clock;
    ks::test::TestWorld tw;
    ChestScene s(tw, Options{});
    EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), 1000) << "a fresh install stores the reward wallet at once";
    tw.Step(1, 0.3f);
    EXPECT_EQ(s.Label(), "00:00:59") << "59.7 s left shows as 59";
    EXPECT_FALSE(s.Claimable());
    EXPECT_TRUE(s.Plays("ChestMain", "idle"));
    // 0.3 + 29.6 = 29.9 s counted, so 30.1 s are left and the label cuts that to 30. Staying off
    // the exact half minute keeps float rounding from tipping the label to 29. The bar reads 29.9
    // / 60, about 0.498.
    tw.Simulate(29.6f, 0.1f);
    EXPECT_EQ(s.Label(), "00:00:30");
    EXPECT_NEAR(s.chest->progressBar->fillAmount, 0.5f, 0.01f);
    // This brings the total to 60.1 s, just past the wait, so summed frame times cannot fall short
    // of 60.
    tw.Simulate(30.2f, 0.1f);
    EXPECT_EQ(s.Label(), "00:00:00");
    EXPECT_TRUE(s.Claimable());
    EXPECT_TRUE(s.Plays("ChestMain", "excited"));
    EXPECT_TRUE(s.Plays("ChestPage", "excited"));
    EXPECT_FLOAT_EQ(s.chest->progressBar->fillAmount, 1.0f);
}

TEST(HourlyReward, ClaimsPayAPrizeIntoTheRewardWalletOnlyAndRestart) {
    FakeClock clock;
    ks::test::TestWorld tw;
    // "coins" and "PLAYER_COINS" are two separate balances. An odd amount in the first makes any
    // stray write to it show.
    tw.prefs().SetInt("coins", 777);
    ChestScene s(tw, Options{});
    int before = s.wallet->Coins();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        tw.Simulate(60.1f, 0.1f);
        ASSERT_TRUE(s.Claimable());
        s.Claim();
        // Measures this round's prize alone, because before moves up to the new balance at the end
        // of each round.
        const int prize = s.wallet->Coins() - before;
        EXPECT_TRUE(prize == 50 || prize == 100) << prize;
        EXPECT_EQ(tw.prefs().GetInt("PLAYER_COINS"), s.wallet->Coins());
        EXPECT_FALSE(s.Claimable());
        // Find comes back empty for an inactive object, which is how the hidden burst shows here.
        EXPECT_FALSE(tw.Find("CoinBurst")) << "the burst is hidden again once paid";
        before = s.wallet->Coins();
    }
    EXPECT_EQ(tw.prefs().GetInt("coins"), 777) << "the coin wallet is never touched";
}

TEST(HourlyReward, PaysOnlyWhenTheTimeIsUp) {
    FakeClock clock;
    ks::test::TestWorld tw;
    ChestScene s(tw, Options{});
    tw.Simulate(10.0f, 0.1f);
    // Calls the payout directly, without button or clip: RewardUser itself has to check that the
    // wait is over. With 10 of 60 s counted, neither call may pay.
    s.chest->RewardUser();
    s.chest->ClaimPlayerReward();
    // Gives the "clicked" clip frames to fire its events in, had the early claim wrongly started
    // it.
    tw.Step(40);
    EXPECT_EQ(s.wallet->Coins(), 1000);
    tw.Simulate(51.0f, 0.1f);
    s.chest->RewardUser();
    const int paid = s.wallet->Coins();
    EXPECT_GT(paid, 1000);
    s.chest->RewardUser();  // a second event of the same claim
    EXPECT_EQ(s.wallet->Coins(), paid);
}

TEST(HourlyReward, AnEmptyPrizeListPaysNothingAndSaysSo) {
    FakeClock clock;
    ks::test::TestWorld tw;
    Options o;
    o.prizes = {};
    ChestScene s(tw, o);
    tw.Simulate(60.1f, 0.1f);
    s.Claim();
    EXPECT_EQ(s.wallet->Coins(), 1000);
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Error, "randomPrizes is empty"));
}

TEST(HourlyReward, PauseAndResumeAddTheTimeAwayUnlessCountingOnScreenOnly) {
    for (bool screenOnly : {false, true}) {
        SCOPED_TRACE(screenOnly ? "reward4ScreenOn" : "counting away too");
        FakeClock clock;
        ks::test::TestWorld tw;
        Options o;
        o.screenOnly = screenOnly;
        ChestScene s(tw, o);
        tw.Simulate(30.0f, 0.1f);
        tw.world().SetApplicationPaused(true);
        // The frames before the pause left the clock alone, so the time away is exactly 100 s.
        // Added to the 30 s counted it gives 130, which is held at the 60 s wait; with
        // reward4ScreenOn the count stays at 30.
        clock.Advance(100.0);
        tw.world().SetApplicationPaused(false);
        tw.Step(1, 0.0f);
        if (screenOnly) {
            EXPECT_NEAR(s.chest->time, 30.0f, 0.05f);
            EXPECT_FALSE(s.Claimable());
        } else {
            EXPECT_FLOAT_EQ(s.chest->time, 60.0f) << "held at the wait";
            EXPECT_TRUE(s.Claimable()) << "ready at once";
        }
    }
}

// The count a chest restores from a saved count and instant, against the clock at reload.
TEST(HourlyReward, RestoredCountFromTheSavedInstant) {
    // One saved state and the count expected from it: the saved count, raised to at least 0, plus
    // the seconds from the saved instant to now, also at least 0, capped at the 60 s wait. For the
    // first row, 12:59:50 to 13:00:00 is 10 s, and 5 + 10 = 15.
    struct Case {
        const char* why;
        std::string saved;  // "LASTSAVEDTIME"
        float counted;      // "TIMER_REWARD"
        int32_t offsetNow;  // the reader's time zone (s)
        float expected;
        bool warns;
    };
    // The clock reads 2026-12-25 13:00:00 local at +01:00 (12:00 UTC).
    const Case cases[] = {
        {"10 s away", "2026-12-25 12:59:50+01:00", 5.0f, 3600, 15.0f, false},
        {"saved at +02:00, read at +01:00: the same instant 10 s ago", "2026-12-25 13:59:50+02:00", 5.0f,
         3600, 15.0f, false},
        {"no offset reads as local time", "2026-12-25 12:59:50", 5.0f, 3600, 15.0f, false},
        {"clock set back 2 h since the save: no time away, not less", "2026-12-25 15:00:00+01:00", 20.0f,
         3600, 20.0f, false},
        {"10 days away: held at the wait", "2026-12-15 13:00:00+01:00", 0.0f, 3600, 60.0f, false},
        {"garbage counts no time away", "yesterday-ish", 12.0f, 3600, 12.0f, true},
        {"an impossible date is garbage too", "2026-02-30 10:00:00+01:00", 12.0f, 3600, 12.0f, true},
        {"a corrupt negative count starts from 0", "2026-12-25 13:00:00+01:00", -50.0f, 3600, 0.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        FakeClock clock;
        clock.now.offsetSeconds = k.offsetNow;
        ks::test::TestWorld tw;
        // Both values go in before the scene is built, because the chest restores its count while
        // starting. The scene's first frame has zero length, so time then shows the restored count
        // alone.
        tw.prefs().SetString("LASTSAVEDTIME", k.saved);
        tw.prefs().SetFloat("TIMER_REWARD", k.counted);
        ChestScene s(tw, Options{});
        EXPECT_NEAR(s.chest->time, k.expected, 0.01f);
        // Checked in both directions: unreadable text must log a warning that names the key, and a
        // readable instant must log none, even one in the future.
        EXPECT_EQ(tw.log().Contains(ks::LogLevel::Warning, "LASTSAVEDTIME"), k.warns);
    }
}

TEST(HourlyReward, ClockBackThenForwardAgainEarnsNothing) {
    for (const bool claimFirst : {false, true}) {
        SCOPED_TRACE(claimFirst ? "after a claim" : "while counting");
        FakeClock clock;
        ks::test::TestWorld tw;
        Options o;
        // The claiming round needs a wait short enough to finish. The other uses an hour, so that
        // 10 s of counting stays far from the end.
        o.minutes = claimFirst ? 1.0f : 60.0f;
        ChestScene s(tw, o);
        if (claimFirst) {
            tw.Simulate(60.1f, 0.1f);
            s.Claim();  // saved with the instant of the claim, then counts on
            ASSERT_TRUE(s.chest->TimerOn());
        }
        tw.Simulate(10.0f, 0.1f);
        const float before = s.chest->time;
        tw.world().SetApplicationPaused(true);
        // Read while paused: the pause has just saved the count with the current instant, 12:00
        // UTC.
        const std::string savedAt = tw.prefs().GetString("LASTSAVEDTIME");
        clock.Advance(-7200.0);  // the player sets the clock back 2 h
        tw.world().SetApplicationPaused(false);
        EXPECT_NEAR(s.chest->time, before, 0.01f) << "no negative time away";
        // This pause saves while the clock reads 10:00 UTC. If it stored that instant, moving
        // forward to 12:00 would count as 7200 s away and fill either wait, so the later instant
        // has to be kept.
        tw.world().SetApplicationPaused(true);
        EXPECT_EQ(tw.prefs().GetString("LASTSAVEDTIME"), savedAt) << "a save never moves the instant back";
        clock.Advance(7200.0);  // and forward again
        tw.world().SetApplicationPaused(false);
        EXPECT_NEAR(s.chest->time, before, 0.01f) << "the 2 h back and forth are not time away";
        EXPECT_FALSE(s.Claimable());
    }
}

TEST(HourlyReward, AClaimIsSavedSoAReloadDoesNotFindTheChestFullAgain) {
    FakeClock clock;
    ks::test::TestWorld tw;
    {
        // The inner scope ends the first scene's use, while tw and its saved values carry over to
        // the second chest.
        ChestScene s(tw, Options{});
        tw.Simulate(60.1f, 0.1f);
        s.Claim();
        // The default of -1 tells a saved 0 from a missing key.
        EXPECT_FLOAT_EQ(tw.prefs().GetFloat("TIMER_REWARD", -1.0f), 0.0f) << "saved at the claim";
        tw.Simulate(5.0f, 0.1f);
    }
    ChestScene again(tw, Options{});  // a scene change builds the chest anew
    // The bound of 10 s allows for the 5 s counted after the claim. A full count of 60 would mean
    // that the claim had not been saved.
    EXPECT_LT(again.chest->time, 10.0f);
    EXPECT_FALSE(again.Claimable());
}

TEST(HourlyReward, ResetAllDeletesEverySavedValue) {
    FakeClock clock;
    ks::test::TestWorld tw;
    tw.prefs().SetInt("coins", 5000);
    tw.prefs().SetInt("Moto2Comprada", 1);
    ChestScene s(tw, Options{});
    tw.Simulate(30.0f, 0.1f);
    // The reset is reached by message name, so "DoSomething" must remain the name the chest
    // answers to.
    s.chest->gameObject().SendMessage("DoSomething");
    EXPECT_FALSE(tw.prefs().HasKey("coins"));
    EXPECT_FALSE(tw.prefs().HasKey("Moto2Comprada"));
    EXPECT_TRUE(tw.log().Contains("Deleted"));
    EXPECT_FLOAT_EQ(s.chest->time, 0.0f) << "the chest starts over with everything else";
}

TEST(HourlyReward1, WithoutAVideoTheClaimStaysOffFrom3598SecondsOn) {
    FakeClock clock;
    ks::test::TestWorld tw;
    tw.prefs().SetFloat("TIMER_REWARD", 3590.0f);
    // Saving the instant as the clock's own now makes the time away 0, so the chest resumes at
    // exactly 3590 of 3600 s.
    tw.prefs().SetString("LASTSAVEDTIME", ks::WallClock::FormatLocal(clock.now));
    // Options is nested in the template, so this scene's type differs from the Options alias used
    // for the plain chest.
    ChestScene<HourlyReward1>::Options o;
    o.minutes = 60.0f;
    // 0 creates the "OrvixAds" object in the state where a video is still expected; the fallback
    // later turns this value to 1.
    o.noHayInternet = 0;
    ChestScene<HourlyReward1> s(tw, o);
    // 3590 + 7 = 3597 s, still short of the wait. The next 4 s reach 3601, where the timer stops,
    // yet the claim must stay off until the fallback opens it.
    tw.Simulate(7.0f, 0.1f);
    EXPECT_FALSE(s.Claimable());
    tw.Simulate(4.0f, 0.1f);
    EXPECT_FALSE(s.chest->TimerOn()) << "the time ran out";
    EXPECT_FALSE(s.Claimable()) << "but no video can be had";
    // The advert service has no video to give: the chest's own fallback opens.
    tw.world().System<AdvertService>().SetEnabled(false);
    // The fallback shows after a frame has run, not in the SetEnabled call.
    tw.Step();
    ASSERT_EQ(tw.Find("OrvixAds")->GetComponent<OrvixAdsManager1>()->NoHayInternet, 1);
    EXPECT_TRUE(s.Claimable());
    const int before = s.wallet->Coins();
    s.chest->RewardUser();
    EXPECT_EQ(s.wallet->Coins(), before) << "this chest restarts without a prize";
    EXPECT_TRUE(s.chest->TimerOn());
}

// Units are cut, not rounded: 3661.99 s is 1 h, 1 min and 1.99 s, which prints 01:01:01. A
// negative time prints as zero.
TEST(Countdown, FormatsHoursMinutesSecondsCutToWholeUnits) {
    EXPECT_EQ(FormatCountdown(59.7), "00:00:59");
    EXPECT_EQ(FormatCountdown(3600.0), "01:00:00");
    EXPECT_EQ(FormatCountdown(3661.99), "01:01:01");
    EXPECT_EQ(FormatCountdown(-3.0), "00:00:00");
}

}  // namespace
}  // namespace kickstand
