// A store that cannot be written keeps what it read: a read-only folder or file, or a disk already
// full, runs from memory with the saved values and says once that progress will not be saved. A file
// that cannot be read for lack of permission is not corrupt: it is named and left where it is.
//
// Permissions mean nothing to root, so each case runs in a child that drops to an unprivileged user.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "store_test_support.h"

namespace ks::test_store {
namespace {

constexpr uid_t kNobody = 65534;

class PrefStoreUnwritable : public StoreFileTest {
protected:
    // Runs `body` in a child process as an unprivileged user; its test failures fail this test.
    void RunUnprivileged(const std::function<void()>& body) {
        fs::create_directories(file_.parent_path());
        const bool root = geteuid() == 0;
        if (root) {
            ASSERT_EQ(chown(folder_.path().c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(chown(file_.parent_path().c_str(), kNobody, kNobody), 0);
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::SetStderrEnabled(false);
            if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(3);
            body();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }

    void SaveProgress() {
        PrefStore store(file_);
        store.SetInt("coins", 250);
        store.SetString("Meta1º", "done");
        ASSERT_TRUE(store.Save());
    }

    // Opens the store where it cannot be written and checks that the saved values are there, that
    // changes work from memory and that the file itself is not touched.
    void ExpectPlaysOnWithTheSavedValues() {
        const std::string before = ReadBytes(file_);
        LogCapture log;
        {
            PrefStore store(file_);
            EXPECT_TRUE(store.IsInMemory());
            EXPECT_EQ(store.GetInt("coins"), 250);
            EXPECT_EQ(store.GetString("Meta1º"), "done");
            store.SetInt("coins", 300);
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(store.GetInt("coins"), 300);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "said once";
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "progress will not be saved"));
        EXPECT_FALSE(log.Contains("moved it to"));
        EXPECT_TRUE(ReadBytes(file_) == before) << "the saved progress is left as it was";
    }
};

TEST_F(PrefStoreUnwritable, AReadOnlyFolderKeepsTheSavedValues) {
    RunUnprivileged([&] {
        SaveProgress();
        ASSERT_EQ(chmod(file_.parent_path().c_str(), 0555), 0);
        ExpectPlaysOnWithTheSavedValues();
        chmod(file_.parent_path().c_str(), 0755);
    });
}

TEST_F(PrefStoreUnwritable, AReadOnlyFileKeepsTheSavedValues) {
    RunUnprivileged([&] {
        SaveProgress();
        ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
        ExpectPlaysOnWithTheSavedValues();
    });
}

TEST_F(PrefStoreUnwritable, ADiskFullAtStartKeepsTheSavedValues) {
    RunUnprivileged([&] {
        SaveProgress();
        // No file may grow from here on: every write fails as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
        ExpectPlaysOnWithTheSavedValues();
    });
}

TEST_F(PrefStoreUnwritable, AFileThatMayNotBeReadIsNamedAndNeverMovedAside) {
    RunUnprivileged([&] {
        SaveProgress();
        ASSERT_EQ(chmod(file_.c_str(), 0000), 0);
        LogCapture log;
        {
            PrefStore store(file_);
            EXPECT_TRUE(store.IsInMemory());
            EXPECT_FALSE(store.HasKey("coins"));
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "permission denied: '" + file_.string() + "'"));
        ASSERT_EQ(chmod(file_.c_str(), 0644), 0);
        int others = 0;
        for (const auto& entry : fs::directory_iterator(file_.parent_path()))
            others += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(others, 0) << "nothing is moved aside";
        EXPECT_EQ(PrefStore(file_).GetInt("coins"), 250) << "the progress is still in its place";
    });
}

}  // namespace
}  // namespace ks::test_store
