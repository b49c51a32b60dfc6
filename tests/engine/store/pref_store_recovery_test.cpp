// Bad saved state never stops the game: unusable files are moved aside and replaced, an unwritable place
// falls back to memory, and rows the game never writes read as absent. Each case is logged.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "store_test_support.h"

namespace ks::test_store {
namespace {

// Seeded, so the same size and seed give the same bytes on every run and a failure can be
// repeated.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Lists the files set aside for `file`, in no particular order. SQLite's -wal and -shm companions
// may be moved along with the main file; leaving them out makes the count one per bad file.
std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PrefStoreRecovery : public StoreFileTest {
protected:
    // The tests put files in place before any store exists, so the folder must be there first.
    // Errors are expected here, so they are kept off stderr while LogCapture still sees them.
    void SetUp() override {
        fs::create_directories(file_.parent_path());
        Log::SetStderrEnabled(false);
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The missing key shows that nothing came over from the bad file. The first store is closed
    // before the second opens, so the 9 must have been read from disk.
    void ExpectFreshStoreWorks() {
        {
            PrefStore store(file_);
            EXPECT_FALSE(store.IsInMemory());
            EXPECT_FALSE(store.HasKey("Coins"));
            store.SetInt("Coins", 9);
            EXPECT_TRUE(store.Flush());
        }
        LogCapture log;
        EXPECT_EQ(PrefStore(file_).GetInt("Coins"), 9);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the fresh file opens cleanly";
    }
};

TEST_F(PrefStoreRecovery, AnUnusableFileIsMovedAsideLoggedAndReplaced) {
    struct BadFile {
        const char* why;
        std::function<void(const fs::path&)> make;
    };
    const BadFile cases[] = {
        {"garbage bytes, with a garbage log beside them that must not reach the fresh file",
         [](const fs::path& f) {
             WriteBytes(f, Garbage(8192, 1));
             WriteBytes(fs::path(f.string() + "-wal"), Garbage(4096, 2));
         }},
        {"a valid header in front of damaged pages",
         [](const fs::path& f) {
             {
                 // The inner scope closes the store, which writes the 500 rows before the bytes
                 // are read back.
                 PrefStore store(f);
                 for (int i = 0; i < 500; ++i)
                     store.SetString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 8192u);
             // The first 4096 bytes, which include the SQLite header, stay intact and everything
             // after them becomes noise. A file of 40960 bytes would get 36864 bytes of it.
             const std::string noise = Garbage(bytes.size() - 4096, 3);
             bytes.replace(4096, noise.size(), noise);
             WriteBytes(f, bytes);
         }},
        {"a database laid out for something else",
         [](const fs::path& f) {
             // An empty file counts as an empty SQLite database, so the probe can create a table
             // in it that has the right name but other columns.
             WriteBytes(f, "");
             FileProbe(f).Exec(
                 "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('x', 1)");
         }},
        {"a folder where the file should be", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case starts with an empty folder; otherwise files moved aside by earlier cases
        // would break the count of one.
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        c.make(file_);
        const bool wasFile = fs::is_regular_file(file_);
        // Read before the store opens, because opening puts a new file at this path. The folder
        // case has no bytes to compare, but it must still be moved aside.
        const std::string original = wasFile ? ReadBytes(file_) : "";

        LogCapture log;
        {
            PrefStore store(file_);
            EXPECT_FALSE(store.IsInMemory());
        }
        const std::vector<fs::path> moved = MovedAside(file_);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, moved[0].string())) << "the log says where the file went";
        if (wasFile) {
            // Compared inside EXPECT_TRUE so that a failure does not print thousands of garbage
            // bytes.
            EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the old bytes are kept as they were";
        }
        ExpectFreshStoreWorks();
    }
}

TEST_F(PrefStoreRecovery, ASecondBadFileDoesNotOverwriteTheFirst) {
    // The second round overwrites the fresh file left by the first with new garbage. Both rounds
    // are likely to run close together, so the names must differ even then.
    for (unsigned seed : {6u, 7u}) {
        WriteBytes(file_, Garbage(4096, seed));
        fs::remove(file_.string() + "-wal");
        fs::remove(file_.string() + "-shm");
        PrefStore store(file_);
    }
    EXPECT_EQ(MovedAside(file_).size(), 2u);
}

TEST_F(PrefStoreRecovery, AnUnwritablePlaceFallsBackToMemory) {
    // A regular file stands where the parent folder should be, so the folder cannot be created.
    const fs::path blocker = file_.parent_path() / "not-a-folder";
    WriteBytes(blocker, "a file in the way");
    const fs::path file = blocker / "prefs.sqlite";
    LogCapture log;
    PrefStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, blocker.string()));
    EXPECT_TRUE(store.IsInMemory());
    store.SetInt("Coins", 4);
    // In memory, saving still reports success, so callers need no special case.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("Coins"), 4);
    EXPECT_TRUE(fs::is_regular_file(blocker)) << "the thing in the way is left alone";
}

TEST_F(PrefStoreRecovery, RowsTheGameNeverWritesReadAsAbsentAndAreCleanedUp) {
    {
        PrefStore store(file_);
        store.SetInt("Coins", 12);
    }
    // Each row breaks one rule: an unknown kind, text stored as an integer, an integer beyond 32
    // bits (1099511627776 is 2 to the 40th), negative float bits, and a number stored as text.
    FileProbe(file_).Exec(
        "INSERT INTO prefs VALUES ('UnknownKind', 9, 1), ('IntAsText', 1, 'abc'), ('IntTooBig', 1, "
        "1099511627776),"
        "('FloatBitsNegative', 2, -1), ('TextAsInt', 3, 5)");
    const std::vector<std::string> bad = {"UnknownKind", "IntAsText", "IntTooBig", "FloatBitsNegative",
                                          "TextAsInt"};

    LogCapture log;
    PrefStore store(file_);
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(bad.size()));
    for (const auto& key : bad) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + key + "'"));
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(store.GetInt(key, -3), -3);
    }
    EXPECT_EQ(store.GetInt("Coins"), 12);
    EXPECT_TRUE(store.Flush());
    // Six rows were in the file; the flush removes the five bad ones and leaves Coins.
    EXPECT_EQ(FileProbe(file_).RowCount(), 1);
}

}  // namespace
}  // namespace ks::test_store
