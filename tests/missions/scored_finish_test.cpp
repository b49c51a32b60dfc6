/*
 * Takes T3's finish through judgement and reset, and checks its three objectives, the best time
 * and the gates. A finished run is compared with three limits; each one met is paid and ticked on
 * its own, and the time replaces the stored best if it reads lower. The reset works through the
 * saved key ON3, which the lift follows to move the finish up or down. Constructing T3 already
 * makes the first visit, and what is saved carries over into later visits and retries.
 */
#include "missions/scored_finish.h"

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "missions/finish_lift.h"
#include "missions/mission_time.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand::missions::test {
namespace {

/// T3 (component 19) with its result panel, ticks, best-time labels, marker and three gates.
struct T3 : ks::test::TestWorld, MissionScene<19, Meta19> {
    ks::Handle<ks::GameObject> panel, noBest;
    ks::Handle<ks::Text> best, bestB;
    // Each objective has two tick objects, and the finish has to switch both.
    std::array<ks::Handle<ks::GameObject>, 3> ticks, ticksB;

    T3() : MissionScene(static_cast<ks::test::TestWorld&>(*this)) {
        // Stored before the first visit, so the balances below are simply the sums of what the
        // finish paid.
        SavedPrefs::SetInt("coins", 0);
        Visit();
    }
    void Visit() {
        Open(kFinishAt, [this](ks::World& w, Meta19& f) {
            // A run of 25 s misses the first limit and meets the other two, so it pays 20 + 3 =
            // 23. ZeroCoins is paid instead when an objective was met before.
            f.TiempoABatir = {20.0f, 30.0f, 40.0f};
            f.Coins = {100, 20, 3};
            f.ZeroCoins = 1;
            panel = f.PanelMeta = &w.CreateObject("PanelMeta19");
            noBest = f.NoHighscore = &w.CreateObject("NoHighscore");
            best = f.Highscore = &Label(w, "Highscore3");
            bestB = f.HighscoreB = &Label(w, "HighscoreB3");
            for (int j = 0; j < 3; ++j) {
                ticks[j] = f.Tick[j] = &w.CreateObject("Tick3o" + std::to_string(j + 1));
                ticksB[j] = f.TickB[j] = &w.CreateObject("Tick3o" + std::to_string(j + 1) + "B");
                // Hidden at first, so a tick that shows was switched on by the finish.
                ticks[j]->SetActive(false);
                ticksB[j]->SetActive(false);
            }
            panel->SetActive(false);
            noBest->SetActive(false);
            // The catalogue gives T3 27 gates; three are enough to tell the first from the rest.
            for (int i = 0; i < 3; ++i) f.C.push_back(&w.CreateObject("C" + std::to_string(i)));
        });
    }
    using MissionScene::Simulate;
    using MissionScene::Step;
    std::array<bool, 3> Ticked() const {
        std::array<bool, 3> out{};
        for (int j = 0; j < 3; ++j) out[j] = ticks[j]->activeSelf() && ticksB[j]->activeSelf();
        return out;
    }
};

TEST(ScoredFinish, FirstAndSecondVisitsShowThatNoBestExistsYet) {
    T3 m;
    EXPECT_TRUE(m.noBest->activeSelf());
    EXPECT_EQ(m.best->text, " ");
    EXPECT_EQ(m.bestB->text, "0.00");
    EXPECT_EQ(SavedPrefs::GetFloat("Highscore3"), kNoBestTime);

    // The first visit stored kNoBestTime, so this one finds a value and prints it as a time.
    // NoHighscore must therefore go by the value and not by whether the key exists.
    m.Visit();
    EXPECT_TRUE(m.noBest->activeSelf());
    EXPECT_EQ(m.best->text, "999999.00");
    EXPECT_EQ(m.bestB->text, "999999.00");
    EXPECT_EQ(m.Problems(), "") << "a complete scene";
}

TEST(ScoredFinish, EachObjectiveIsPaidAndTickedOnItsOwn) {
    T3 m;
    m.FinishIn(25.0f);  // objective 1 (20 s) missed, 2 and 3 met
    EXPECT_TRUE(m.panel->activeSelf());
    EXPECT_EQ(m.ads->interstitials, 0) << "only objective 1 asks for an advert";
    EXPECT_EQ(Wallet::Balance(), 23);
    EXPECT_EQ(m.Ticked(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ((std::array{SavedPrefs::GetInt("PassedT3o1"), SavedPrefs::GetInt("PassedT3o2"),
                          SavedPrefs::GetInt("PassedT3o3")}),
              (std::array{0, 1, 1}));
    EXPECT_EQ(SavedPrefs::GetInt("Control3o2"), 1);
    EXPECT_FLOAT_EQ(SavedPrefs::GetFloat("Highscore3"), 25.0f);
    EXPECT_EQ(SavedPrefs::GetInt("PrimerGuardadoHighscore3"), 1);
    EXPECT_EQ(m.best->text, "25.00");
    EXPECT_EQ(m.bestB->text, "25.00");
    EXPECT_FALSE(m.noBest->activeSelf()) << "a best exists now";

    // Retry keeps the scene, so the same finish has to accept and judge a second run.
    m.Retry();
    m.FinishIn(15.0f);  // all three: objective 1 for the first time, 2 and 3 again
    EXPECT_EQ(m.ads->interstitials, 1);
    // The first objective pays its full 100 now, the other two 1 each: 23 + 102 = 125.
    EXPECT_EQ(Wallet::Balance(), 23 + 100 + 1 + 1) << "met again: ZeroCoins";
    EXPECT_EQ(SavedPrefs::GetInt("Control3o2"), 2) << "and counted";
    EXPECT_EQ(m.Ticked(), (std::array<bool, 3>{true, true, true}));
    EXPECT_FLOAT_EQ(SavedPrefs::GetFloat("Highscore3"), 15.0f);
}

TEST(ScoredFinish, TheBestTimeFallsOnlyToATimeThatReadsLower) {
    struct Case {
        const char* why;
        bool storedBest;
        float stored, run;
        float expected;
    };
    // Times are compared as they read, to two decimals, but stored unrounded: 25.004 reads 25.00
    // and does not beat 25, while 24.994 reads 24.99 and is kept as 24.994.
    const Case cases[] = {
        {"reads equal: kept", true, 25.0f, 25.004f, 25.0f},
        {"slower: kept", true, 25.0f, 26.0f, 25.0f},
        {"reads lower: taken", true, 25.0f, 24.994f, 24.994f},
        {"no best stored: taken", false, 0.0f, 38.0f, 38.0f},
        {"a stored 0 is no best: taken", true, 0.0f, 38.0f, 38.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        T3 m;
        // The visit made by the constructor has already stored kNoBestTime, so the case replaces
        // or deletes it here. The finish must read the best when it judges, not keep one from its
        // start.
        if (c.storedBest)
            SavedPrefs::SetFloat("Highscore3", c.stored);
        else
            SavedPrefs::DeleteKey("Highscore3");
        m.FinishIn(c.run);
        EXPECT_FLOAT_EQ(SavedPrefs::GetFloat("Highscore3"), c.expected);
        EXPECT_EQ(m.best->text, TimeText(c.expected));
    }
}

TEST(ScoredFinish, ARunThatNeverStartedOrCrossedAlreadyIsNotJudged) {
    T3 m;
    // Enters the finish without crossing the line, with the timer still at 0.
    m.probe.Teleport(kFinishAt);
    m.Step(3);
    EXPECT_FALSE(m.panel->activeSelf());
    EXPECT_EQ(SavedPrefs::GetFloat("Highscore3"), kNoBestTime) << "no 0.00 best nobody beats";

    // No retry in between: the entry that was not judged must not use up the finish. 35 s meets
    // only the 40 s limit, hence 3 coins.
    m.FinishIn(35.0f);
    m.probe.Teleport(kBetween);
    m.Step();
    m.probe.Teleport(kFinishAt);
    m.Step();
    EXPECT_EQ(SavedPrefs::GetInt("Control3o3"), 1) << "one run, one payment";
    EXPECT_EQ(Wallet::Balance(), 3);
}

TEST(ScoredFinish, TheResetClosesTheFinishAndPutsTheGatesBack) {
    T3 m;
    ks::Handle<CC3> lift;
    ks::Handle<ks::GameObject> finishObject = &m.finish->gameObject();
    lift = &m.t->world().CreateObject("Lift3").AddComponent<CC3>();
    // The lift moves the finish object itself, so its height shows whether the finish is open.
    lift->Meta = finishObject;
    m.Step();
    EXPECT_EQ(finishObject->transform().position(), LiftPositionsOf(3).high) << "closed at level start";

    // Opens the finish through the saved key alone, with no checkpoint ridden through.
    SavedPrefs::SetInt("ON3", 1);
    m.Step();
    EXPECT_EQ(finishObject->transform().position(), LiftPositionsOf(3).low);
    // The exact opposite of what the reset leaves, which is C0 shown and the others hidden, so
    // each gate has to change.
    m.finish->C[0]->SetActive(false);
    m.finish->C[1]->SetActive(false);
    m.finish->C[2]->SetActive(true);

    m.finish->CallOperation("ResetMeta19");
    EXPECT_EQ(SavedPrefs::GetInt("ON3"), 0);
    // The reset stores ON3 at once, but the lift moves the finish only when it next runs.
    m.Step();
    EXPECT_EQ(finishObject->transform().position(), LiftPositionsOf(3).high) << "raised on the next frame";
    EXPECT_TRUE(m.finish->C[0]->activeSelf());
    EXPECT_FALSE(m.finish->C[2]->activeSelf());

    // With the frame above and the one below this makes four frames, 0.08 s, still inside the 0.1
    // s window.
    m.Step(2);
    m.finish->C[1]->SetActive(true);  // a gate passed within the window is put back again
    m.Step();
    EXPECT_FALSE(m.finish->C[1]->activeSelf()) << "only C0 during the 0.1 s";
    // Takes the total to about 0.18 s, past the window, so a gate shown from now on stays shown.
    m.Simulate(0.1f);
    m.finish->C[1]->SetActive(true);
    m.Step();
    EXPECT_TRUE(m.finish->C[1]->activeSelf()) << "the window is over";
    EXPECT_EQ(m.finish->ResetTrack, 0);
}

}  // namespace
}  // namespace kickstand::missions::test
