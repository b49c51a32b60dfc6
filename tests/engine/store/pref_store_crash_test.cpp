// A crash (the process killed with SIGKILL) keeps every committed write and never leaves a broken file.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "store_test_support.h"

namespace ks::test_store {
namespace {

// Runs `body` in a forked child, which must end by killing itself or be killed by the caller.
pid_t StartChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetStderrEnabled(false);
        body();
        _exit(0);
    }
    return pid;
}

void ExpectKilled(pid_t pid) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

using PrefStoreCrash = StoreFileTest;

TEST_F(PrefStoreCrash, SavedAndTickedChangesSurviveAKill) {
    ExpectKilled(StartChild([&] {
        PrefStore store(file_);
        store.SetInt("Coins", 250);
        store.SetString("Meta1º", "done");
        store.Save();
        store.Tick(0.0);
        store.SetFloat("Best", 41.25f);
        store.Tick(1.0);  // written by the one-second rule
        store.SetInt("Unsaved", 1);
        raise(SIGKILL);
    }));
    const PrefStore store(file_);
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_EQ(store.GetString("Meta1º"), "done");
    EXPECT_EQ(store.GetFloat("Best"), 41.25f);
    EXPECT_FALSE(store.HasKey("Unsaved")) << "changes after the last write are the ones a crash may lose";
}

// The child rewrites every key with the round number, one transaction per round, until it is killed at
// some point of a write: fifty moments, drawn at random (seeded) over the first 40 ms of writing.
// Afterwards the file must be intact and hold one whole round, never a mix.
TEST_F(PrefStoreCrash, AKillDuringWritesLeavesAnIntactFileWithOneWholeRound) {
    constexpr int kKeys = 200;
    constexpr int kMoments = 50;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> moment(0, 40000);
    Log::SetStderrEnabled(false);
    for (int n = 0; n < kMoments; ++n) {
        const int delayMicroseconds = moment(random);
        SCOPED_TRACE("killed " + std::to_string(delayMicroseconds) + " us after the first commit");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = StartChild([&] {
            close(ready[0]);
            PrefStore store(file_);
            bool signalled = false;
            for (int round = store.GetInt("key0") + 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
                store.SetString("padding", std::string(static_cast<std::size_t>(round % 97) * 50, 'x'));
                store.Flush();
                if (!signalled) signalled = write(ready[1], "r", 1) == 1;
            }
        });
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        kill(child, SIGKILL);
        ExpectKilled(child);

        EXPECT_EQ(FileProbe(file_).Query("PRAGMA integrity_check"), "ok");
        LogCapture log;
        const PrefStore store(file_);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const int round = store.GetInt("key0");
        EXPECT_GE(round, 1);
        int mixed = 0;
        for (int k = 1; k < kKeys; ++k) mixed += store.GetInt("key" + std::to_string(k)) != round;
        EXPECT_EQ(mixed, 0) << "keys from another round than key0's " << round;
        EXPECT_EQ(store.GetString("padding").size(), static_cast<std::size_t>(round % 97) * 50)
            << "the text of round " << round;
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace ks::test_store
