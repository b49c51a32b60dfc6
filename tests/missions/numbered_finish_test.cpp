/*
 * Rides whole runs into numbered finishes and checks what the judgement leaves behind: panels,
 * labels, pass counts, coins, adverts and the file on disk. A run crosses the line, gets its time
 * written into the timer and enters the finish, which compares that time with TiempoABatir. Saved
 * values outlive a rebuilt scene and so link one visit to the next, while the loops over cases
 * count on a new fixture starting with nothing saved from the last. The later tests cover a finish
 * that moves and one that shows a block.
 */
#include "missions/numbered_finish.h"

#include <gtest/gtest.h>

#include "engine/store/data_directory.h"
#include "engine/store/prefs.h"
#include "mission_fixture.h"
#include "missions/mission_time.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand::missions::test {
namespace {

// What another process would read from the file right now.
int OnDisk(const ks::test::TestWorld& t, const char* key) {
    // Opens the file with a store of its own, so a value that is only held in memory does not
    // count. The default of -1 tells a key absent from the file from a stored 0.
    ks::PrefStore reader(ks::PrefsFileIn(t.dataDir()));
    return reader.GetInt(key, -1);
}

/// Mission 1 (a plain judgement is the same in every numbered member) with panels, labels and marker.
struct Plain : ks::test::TestWorld, MissionScene<1, Meta1> {
    // Filled again on each visit, because the objects belong to the scene that Open builds.
    ks::Handle<ks::GameObject> winner, loser, marker;
    ks::Handle<ks::Text> result, coinLabel;

    // TestWorld is the first base, so it exists before MissionScene takes its address. This
    // MissionScene constructor opens no scene, which leaves room to store the coins before the
    // first visit.
    explicit Plain(int storedCoins = 100) : MissionScene(static_cast<ks::test::TestWorld&>(*this)) {
        SavedPrefs::SetInt("coins", storedCoins);
        Revisit();
    }
    /// A visit to the level, keeping what was saved.
    void Revisit() {
        Open(kFinishAt, [this](ks::World& w, Meta1& f) {
            // With 100 coins stored, a first pass gives 100 + 50 = 150 and a pass on a later visit
            // 150 + 10 = 160.
            f.TiempoABatir = 30.0f;
            f.PrimaryCoins = 50;
            f.SecundaryCoins = 10;
            winner = f.PanelGanador = &w.CreateObject("Winner");
            loser = f.PanelPerdedor = &w.CreateObject("Loser");
            marker = f.TextPrimary = &w.CreateObject("FirstPassMarker");
            // Both panels start hidden, so one that is active later was shown by the finish.
            winner->SetActive(false);
            loser->SetActive(false);
            result = f.TiempoMeta = &Label(w, "Result");
            coinLabel = f.TextCoins = &Label(w, "Coins");
        });
    }
    using MissionScene::Simulate;
    using MissionScene::Step;
};

TEST(NumberedFinish, JudgesTheTimeTheLabelShows) {
    struct Case {
        const char* why;
        float time;
        bool passes;
    };
    // The comparison works on hundredths, as the label does: 30.004 reads 30.00 and passes against
    // 30, while 30.006 reads 30.01 and fails.
    const Case cases[] = {
        {"reads 30.00: equal passes", 30.004f, true},
        {"exactly the time to beat", 30.0f, true},
        {"reads 30.01", 30.006f, false},
        {"well within", 12.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new scene per case, or the panel shown by the previous case would still be active.
        Plain m;
        m.FinishIn(c.time);
        EXPECT_EQ(m.winner->activeSelf(), c.passes);
        EXPECT_EQ(m.loser->activeSelf(), !c.passes);
        EXPECT_EQ(m.result->text, TimeText(c.time));
        EXPECT_EQ(m.finish->MetaCruzada, 1);
    }
}

TEST(NumberedFinish, TheFirstPassPaysTheFirstRewardAndLaterPassesTheLaterOne) {
    Plain m;
    EXPECT_TRUE(m.marker->activeSelf()) << "never passed";
    m.FinishIn(20.0f);
    EXPECT_EQ(m.ads->interstitials, 1);
    EXPECT_EQ(SavedPrefs::GetInt("Passed1"), 1);
    // Passed1 is a flag and Control1 a count: the second pass below takes Control1 to 2.
    EXPECT_EQ(SavedPrefs::GetInt("Control1"), 1);
    EXPECT_EQ(Wallet::Balance(), 150);
    EXPECT_EQ(OnDisk(m, "coins"), 150) << "saved in the frame of the pass";
    EXPECT_EQ(m.coinLabel->text, "100") << "the old balance at once";
    // A little over the 0.1 s delay, so the check does not hinge on the exact frame in which it
    // ends.
    m.Simulate(0.12f);
    EXPECT_EQ(m.coinLabel->text, "150") << "the new one 0.1 s later";
    EXPECT_FALSE(m.marker->activeSelf());

    // The new scene has a finish not yet crossed, but the stored count of 1 remains and selects
    // the smaller reward.
    m.Revisit();
    m.FinishIn(20.0f);
    EXPECT_TRUE(m.winner->activeSelf());
    EXPECT_EQ(SavedPrefs::GetInt("Control1"), 2);
    EXPECT_EQ(Wallet::Balance(), 160) << "stored count 1: the later-pass reward";
    EXPECT_EQ(m.Problems(), "");
}

TEST(NumberedFinish, AFailStoresNothingAndAsksForNoAdvert) {
    Plain m;
    m.FinishIn(31.0f);
    EXPECT_TRUE(m.loser->activeSelf());
    EXPECT_EQ(m.ads->interstitials, 0);
    // Asks for the key rather than its value: a fail must not even write a 0.
    EXPECT_FALSE(SavedPrefs::HasKey("Passed1"));
    EXPECT_FALSE(SavedPrefs::HasKey("Control1"));
    EXPECT_EQ(Wallet::Balance(), 100);
    EXPECT_TRUE(m.marker->activeSelf());
}

TEST(NumberedFinish, OneRunIsJudgedAndPaidOnce) {
    struct Case {
        const char* why;
        bool rideBackIn, stopFirst, neverStarted;
    };
    const Case cases[] = {
        {"a second entry, rocking on the line", true, false, false},
        {"a run stopped before the finish", false, true, false},
        {"a run that never started", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Plain m;
        if (c.neverStarted) {
            // Goes straight to the finish without touching the line, so the timer has never run.
            m.probe.Teleport(kFinishAt);
            m.Step(3);
        } else if (c.stopFirst) {
            m.StartRun();
            m.line.start->CallOperation("StopCrono");
            // One frame between the stop and the entry, so the finish is entered with the run
            // already over.
            m.Step();
            m.probe.Teleport(kFinishAt);
            m.Step(3);
        } else {
            m.FinishIn(20.0f);
            // Leaves the finish box and enters it again, which gives a second trigger entry within
            // the same run.
            m.probe.Teleport(kBetween);
            m.Step();
            m.probe.Teleport(kFinishAt);
            m.Step();
        }
        // Only the ride back in contains a judged run: 100 + 50 * 1 = 150 coins there, 100 in the
        // other two cases.
        const int judged = c.rideBackIn ? 1 : 0;
        EXPECT_EQ(m.ads->interstitials, judged);
        EXPECT_EQ(SavedPrefs::GetInt("Control1"), judged);
        EXPECT_EQ(Wallet::Balance(), 100 + 50 * judged);
        EXPECT_EQ(m.finish->MetaCruzada, judged);
        EXPECT_FALSE(m.loser->activeSelf()) << "nothing to judge is no fail either";
    }
}

TEST(NumberedFinish, TheRewardSurvivesOtherWritersAndLeavingAtOnce) {
    {
        Plain m;
        m.FinishIn(20.0f);
        // Falls between the pass and the delayed label update. Writing back a balance remembered
        // at the pass would give 150 and lose these 7.
        Wallet::Earn(7);  // an advert reward, say, right after the pass
        m.Simulate(1.0f);
        EXPECT_EQ(Wallet::Balance(), 157) << "no copy of the balance overwrites it";
        EXPECT_EQ(m.coinLabel->text, "157");
    }
    {
        Plain m;
        m.FinishIn(20.0f);
        m.Step();
        // Leaves for another scene one frame after the pass, before the 0.1 s delay is over, so
        // the reward must not depend on anything that waits for it.
        m.Build([](ks::World&) {}, "Menu");
        EXPECT_EQ(Wallet::Balance(), 150);
        EXPECT_EQ(OnDisk(m, "coins"), 150);
    }
    {
        Plain m;
        m.FinishIn(20.0f);
        m.world().SetApplicationPaused(true);
        m.Step(30);
        EXPECT_EQ(OnDisk(m, "coins"), 150) << "a pause right after the pass keeps it";
    }
}

TEST(NumberedFinish, AMissingAdvertReceiverCostsNoPass) {
    ks::test::TestWorld t;
    SavedPrefs::SetInt("coins", 0);
    MissionScene<1, Meta1> m(t, kFinishAt, [](ks::World& w, Meta1& f) {
        f.PrimaryCoins = 5;
        // Open creates "ADS" before it calls this set-up, so the object is there to be destroyed.
        w.Destroy(*w.Find("ADS"));
    });
    m.FinishIn(1.0f);
    // Retry keeps the scene, so the same finish passes twice and the single warning below covers
    // both passes.
    m.Retry();
    m.FinishIn(1.0f);
    // SecundaryCoins is not set here, so the second pass adds nothing; the count of 2 shows that
    // it was still judged.
    EXPECT_EQ(Wallet::Balance(), 5 + 0);
    EXPECT_EQ(SavedPrefs::GetInt("Control1"), 2);
    EXPECT_EQ(t.log().Count(ks::LogLevel::Warning), 1) << t.Problems();
    EXPECT_TRUE(t.log().Contains(ks::LogLevel::Warning, "ADS")) << t.Problems();
}

/// Mission 6: a stop zone at its world position, with the probe's body as the bike's.
struct StopZone6 : ks::test::TestWorld, MissionScene<6, Meta6> {
    // Where the bike stands. The finish is placed 10 higher, at y = 15, and its box is 4 high, so
    // it reaches down only to 13 and cannot touch the bike until it drops.
    static constexpr ks::Vector3 kInZone{607.8639f, 5.0f, 582.5411f};
    StopZone6()
        : MissionScene(static_cast<ks::test::TestWorld&>(*this), kInZone + ks::Vector3{0, 10, 0},
                       [](ks::World&, Meta6& f) {
                           f.TiempoABatir = 100.0f;
                           f.PrimaryCoins = 10;
                       }) {
        finish->rb = probe.body;
    }
    using MissionScene::Simulate;
    using MissionScene::Step;
    float FinishHeight() const { return finish->transform().position().y; }
};

TEST(StopZoneFinish, JudgesOnlyAStandingBikeAndThenStaysHigh) {
    StopZone6 m;
    m.StartRun();
    m.probe.Teleport(StopZone6::kInZone);
    // Set after Teleport, which clears the velocity. In one second the bike moves at most 1 m and
    // stays inside the 6 m wide box, so its speed alone keeps it from being judged.
    m.probe.body->SetVelocity({1.0f, 0.0f, 0.0f});
    m.Simulate(1.0f);
    EXPECT_EQ(m.finish->MetaCruzada, 0) << "1 m/s is riding through, not stopping";

    m.probe.Teleport(StopZone6::kInZone);
    // Standing still is not enough by itself: the zone also needs time to come down to the bike.
    m.Simulate(0.36f);
    EXPECT_EQ(m.finish->MetaCruzada, 1) << "a standing bike is judged when the zone next drops";
    EXPECT_EQ(SavedPrefs::GetInt("Passed6"), 1);
    m.Simulate(1.0f);
    EXPECT_FLOAT_EQ(m.FinishHeight(), 15.0f) << "held high after the judgement";
    EXPECT_EQ(m.ads->interstitials, 1);

    m.Retry();
    // Starts above any height the finish takes, then keeps the lowest one seen at the end of a
    // frame.
    float lowest = 100.0f;
    for (int i = 0; i < 20; ++i) {
        m.Step();
        lowest = std::min(lowest, m.FinishHeight());
    }
    EXPECT_NEAR(lowest, 5.390015f, 1e-4f) << "bobbing again after the reset";
}

TEST(BlockFinish, TheBlockOutlivesTheReset) {
    ks::test::TestWorld t;
    ks::Handle<ks::GameObject> block;
    MissionScene<16, Meta16> m(t, kFinishAt, [&](ks::World& w, Meta16& f) {
        block = f.Block = &w.CreateObject("Block16");
        block->SetActive(false);
    });
    m.finish->CallOperation("ActivarBlock16");
    m.Step();
    EXPECT_TRUE(block->activeSelf());
    m.finish->CallOperation("ResetMeta16");
    // Hidden by hand after the reset, so the block can only show again if the finish still
    // remembers ActivarBlock16.
    block->SetActive(false);
    m.Step();
    EXPECT_TRUE(block->activeSelf()) << "shown again on every frame tick";
    EXPECT_FALSE(m.finish->HasOperation("ActivarBlock")) << "Meta16's block is ActivarBlock16";
}

}  // namespace
}  // namespace kickstand::missions::test
