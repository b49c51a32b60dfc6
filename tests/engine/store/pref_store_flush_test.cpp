// When changes reach the file: only on Flush/Save, on Tick once a change has waited a second, and at
// destruction; a failed write keeps the changes and is retried.

#include "engine/core/log.h"
#include "store_test_support.h"

namespace ks::test_store {
namespace {

using PrefStoreFlush = StoreFileTest;

TEST_F(PrefStoreFlush, NothingReachesTheFileBeforeFlush) {
    PrefStore store(file_);
    FileProbe probe(file_);
    store.SetInt("Coins", 10);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "rider");
    EXPECT_EQ(probe.RowCount(), 0);
    EXPECT_TRUE(store.HasUnsavedChanges());

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(probe.RowCount(), 3);
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.DeleteKey("Coins");
    store.SetInt("Volume", 1);
    EXPECT_EQ(probe.Query("SELECT count(*) FROM prefs WHERE key = 'Coins'"), "1");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(probe.Query("SELECT count(*) FROM prefs WHERE key = 'Coins'"), "0");
    EXPECT_EQ(probe.Query("SELECT value FROM prefs WHERE key = 'Volume'"), "1");
}

TEST_F(PrefStoreFlush, TickWritesAChangeOnceItHasWaitedOneSecond) {
    PrefStore store(file_);
    FileProbe probe(file_);

    // Changed before any Tick: the wait starts at the first Tick.
    store.SetInt("Coins", 1);
    store.Tick(5.0);
    store.Tick(5.9);
    EXPECT_EQ(probe.RowCount(), 0);
    store.Tick(6.0);
    EXPECT_EQ(probe.RowCount(), 1);

    // A change every frame must not keep postponing the write.
    store.Tick(10.0);
    double writtenAt = 0.0;
    for (int frame = 1; frame <= 30 && writtenAt == 0.0; ++frame) {
        store.SetInt("Timer", frame);
        const double now = 10.0 + frame * 0.0625;  // exact in binary
        store.Tick(now);
        if (probe.Query("SELECT count(*) FROM prefs WHERE key = 'Timer'") == "1") writtenAt = now;
    }
    EXPECT_GT(writtenAt, 10.9);
    EXPECT_LE(writtenAt, 11.0 + 1e-9);

    // With nothing pending, ticks write nothing.
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.Tick(100.0);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PrefStoreFlush, SettingTheSameValueIsNotAChange) {
    PrefStore store(file_);
    store.SetInt("Coins", 3);
    store.SetFloat("Zero", 0.0f);
    store.SetString("Name", "a");
    ASSERT_TRUE(store.Flush());
    store.SetInt("Coins", 3);
    store.SetFloat("Zero", 0.0f);
    store.SetString("Name", "a");
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetFloat("Zero", -0.0f);  // equal as a number, but not the same float
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(PrefStoreFlush, ClosingTheStoreWritesWhatIsPending) {
    PrefStore(file_).SetInt("Coins", 5);
    EXPECT_EQ(PrefStore(file_).GetInt("Coins"), 5);
}

// Another process holding the write lock makes writes fail, the way a full or failing disk would.
TEST_F(PrefStoreFlush, AFailedWriteKeepsTheChangesAndIsRetriedASecondLater) {
    PrefStore store(file_, PrefStoreSettings{.busyTimeoutMilliseconds = 0});
    FileProbe blocker(file_);
    Log::SetStderrEnabled(false);
    LogCapture log;

    store.Tick(0.0);
    store.SetInt("Coins", 7);
    blocker.Exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(store.Flush()) << "must not report a write that did not happen";
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    store.Tick(1.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "Tick retries once the delay is over";
    store.Tick(1.5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "and then waits another delay, not one frame";

    blocker.Exec("ROLLBACK");
    store.Tick(2.0);
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(blocker.Query("SELECT value FROM prefs WHERE key = 'Coins'"), "7");
}

}  // namespace
}  // namespace ks::test_store
