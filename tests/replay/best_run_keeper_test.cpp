// The best run of a mission on disk: replaced only by a faster passing run, kept whole when the game
// is killed between writing the new one and renaming it, moved aside when it cannot be read.

#include <gtest/gtest.h>

#include <fstream>

#include "replay/best_run_keeper.h"
#include "replay/replay_file.h"
#include "sample_runs.h"
#include "support/kill_child.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Matches the digest in the header of test::SampleRun, so runs from TimedRun count as recorded
// with the keeper's own tuning.
constexpr std::uint64_t kDigest = 0x1234567890abcdefull;

// The run time is set on its own and does not follow from the tick count, so a test can use ticks
// purely to make runs of different size and tell them apart.
RunRecord TimedRun(float seconds, bool passed, std::size_t ticks = 50) {
    RunRecord run = test::SampleRun(ticks);
    run.header.runTime = seconds;
    run.header.passed = passed;
    return run;
}

TEST(BestRunKeeper, OnlyAFasterPassingRunReplacesTheBest) {
    ks::test::TestWorld tw;
    const BestRunKeeper keeper(tw.dataDir(), kDigest);
    EXPECT_EQ(keeper.FileFor("12"), tw.dataDir() / "replays" / "best-12.ksreplay");
    EXPECT_FALSE(keeper.Best("12"));
    struct Case {
        const char* why;
        float seconds;
        bool passed;
        bool kept;
        float bestAfter;
    };
    const Case cases[] = {
        {"a failed run is never a best", 30.0f, false, false, 0.0f},
        {"the first passing run is", 40.0f, true, true, 40.0f},
        {"a slower passing run is not", 45.0f, true, false, 40.0f},
        {"an equal time is not", 40.0f, true, false, 40.0f},
        {"a faster failed run is not", 20.0f, false, false, 40.0f},
        {"a faster passing run is", 38.5f, true, true, 38.5f},
    };
    // The rows share one keeper and build on each other: 38.5 only counts as faster because an
    // earlier row left 40 on disk. Reordering them changes the expected results.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(keeper.Offer(TimedRun(c.seconds, c.passed)), c.kept);
        const std::optional<RunRecord> best = keeper.Best("12");
        // A bestAfter of 0 stands for no best at all, as after the first row.
        ASSERT_EQ(best.has_value(), c.bestAfter > 0.0f);
        if (best) {
            EXPECT_EQ(best->header.runTime, c.bestAfter);
        }
    }
    // Turning a run down is normal play, so neither the refusals nor the first empty Best may log
    // a problem.
    EXPECT_EQ(tw.Problems(), "");
}

TEST(BestRunKeeper, AGameKilledBetweenWriteAndRenameLeavesTheOldBestWhole) {
    ks::test::TestWorld tw;
    const BestRunKeeper keeper(tw.dataDir(), kDigest);
    ASSERT_TRUE(keeper.Offer(TimedRun(40.0f, true, 300)));
    // The callback given to Offer runs after the temporary file is written and before the rename.
    // SIGKILL cannot be caught, so the child gets no chance to clean up. Its 30 second run beats
    // the stored 40, so the old best survives only because the rename was not reached.
    const pid_t child = ks::test::StartKilledChild(
        [&] { keeper.Offer(TimedRun(30.0f, true, 2000), [] { ::kill(::getpid(), SIGKILL); }); });
    ks::test::ExpectKilledChild(child);
    EXPECT_TRUE(std::filesystem::exists(keeper.FileFor("12").string() + ".tmp")) << "killed after writing";
    const std::optional<RunRecord> best = keeper.Best("12");
    ASSERT_TRUE(best) << tw.Problems();
    EXPECT_EQ(best->header.runTime, 40.0f);
    // 300 ticks belong to the old run; the child's had 2000, so time and content both come from
    // the same file.
    EXPECT_EQ(best->ticks(), 300u);
    // The next faster run goes through, over the stale temporary file.
    EXPECT_TRUE(keeper.Offer(TimedRun(30.0f, true)));
    EXPECT_EQ(keeper.Best("12")->header.runTime, 30.0f);
    EXPECT_FALSE(std::filesystem::exists(keeper.FileFor("12").string() + ".tmp"));
}

TEST(BestRunKeeper, AnUnreadableBestIsMovedAsideLoggedAndReplaced) {
    struct Case {
        const char* why;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"cut short",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         },
         "cut short"},
        {"garbage", [](const std::filesystem::path& f) { std::ofstream(f) << "not a replay at all"; },
         "not a replay file"},
        {"another tuning",
         [](const std::filesystem::path& f) {
             // This file is well formed and faster than the stored best, so only its digest can
             // get it refused. The run for mission 13 below works the same way through its id.
             RunRecord other = TimedRun(10.0f, true);
             other.header.tuningDigest = 7;
             // A failing ASSERT inside a lambda returns from the lambda only; the test body would
             // carry on to the checks after spoil.
             ASSERT_EQ(WriteReplayFile(f, other), "");
         },
         "other bike or level data"},
        {"another mission's run",
         [](const std::filesystem::path& f) {
             RunRecord other = TimedRun(10.0f, true);
             other.header.missionId = "13";
             ASSERT_EQ(WriteReplayFile(f, other), "");
         },
         "it holds mission 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        const BestRunKeeper keeper(tw.dataDir(), kDigest);
        ASSERT_TRUE(keeper.Offer(TimedRun(40.0f, true)));
        c.spoil(keeper.FileFor("12"));
        // Asking for the best is what moves the bad file aside, so the log and folder checks must
        // come after this call.
        EXPECT_FALSE(keeper.Best("12"));
        EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Warning, c.logged)) << tw.Problems();
        EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Warning, "moved aside to \"best-12.ksreplay.corrupt-"));
        EXPECT_FALSE(std::filesystem::exists(keeper.FileFor("12")));
        int asides = 0;
        // The names of moved files go on after "corrupt-", so they are counted by prefix; each
        // match adds 1.
        for (const auto& e : std::filesystem::directory_iterator(tw.dataDir() / "replays"))
            asides += e.path().filename().string().starts_with("best-12.ksreplay.corrupt-");
        EXPECT_EQ(asides, 1) << "the old bytes are kept for whoever wants them";
        // A slower run than the lost best is now the best.
        EXPECT_TRUE(keeper.Offer(TimedRun(50.0f, true)));
        EXPECT_EQ(keeper.Best("12")->header.runTime, 50.0f);
    }
}

TEST(BestRunKeeper, AMissionIdThatIsNoFileNameIsNeitherReadNorWritten) {
    ks::test::TestWorld tw;
    const BestRunKeeper keeper(tw.dataDir(), kDigest);
    RunRecord run = TimedRun(10.0f, true);
    run.header.missionId = "../../prefs";
    EXPECT_FALSE(keeper.Offer(run));
    EXPECT_FALSE(keeper.Best("../../prefs"));
    // The id is turned down before anything touches the disk: not even the replays folder gets
    // created.
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "replays"));
}

}  // namespace
}  // namespace kickstand
