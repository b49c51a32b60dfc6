// What a hostile tester throws at the game: files a player can edit, special files, full disks and
// outputs that cannot be written. Each gets one clear line and a safe default, never a crash or a
// hang, and a run whose requested output was not written ends with exit code 1.

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 means there is no exit code to report: the pipe could not be opened or the
// command did not end by a normal exit.
struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The arguments go through a shell unquoted, so spaces split them. popen pipes only stdout, hence
// the redirect that adds stderr. `timeout` ends with 124 when it has to stop the game, a code that
// no case here expects.
GameRun RunGame(const std::string& args) {
    // `timeout` turns a hang into a failure instead of a stuck suite.
    const std::string cmd = "timeout 60 " + std::string(KS_EXE) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 4095 characters arrives in several pieces and is joined again by
    // appending.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    // pclose returns a wait status, not an exit code: exit code 2 arrives as 512 on Linux, so it
    // has to be unpacked before it is compared.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a game is started on it. Binary mode keeps byte-order marks and control bytes as given.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class HostileInput : public ::testing::Test {
protected:
    ks::test::TestWorld fixture;  // for its private folder
    fs::path dir() const { return fixture.dataDir(); }
    // The fixed number of frames ends the run by itself, and the data folder keeps its files
    // inside the test's own folder.
    std::string Headless(const std::string& scene, int frames) const {
        return "--headless --scene " + scene + " --frames " + std::to_string(frames) + " --data-dir " +
               dir().string();
    }
};

TEST_F(HostileInput, BadFilesAndConditionsGetTheirLineAndExitCode) {
    struct Case {
        const char* why;
        // Runs after the data folder has been emptied and before the game starts.
        std::function<void(const fs::path& dir)> prepare;
        std::string args;  // after the headless run's own; "{dir}" is the data folder
        // Empty means that no particular line is expected and only the exit code counts.
        std::string line;  // expected in the output
        // 0 when the game carries on, with a default if need be, 2 when the input script is
        // refused, 1 when a requested output could not be written.
        int exitCode;
    };
    // One MiB above the 8 MiB limit that the expected line names. It is declared before the table
    // because a lambda there holds a reference to it.
    const std::string big(9 * 1024 * 1024, '#');
    // In the first case column 7 is where the number starts, after the six characters {"x": and a
    // space; 1e400 is beyond the largest double, about 1.8e308. The FIFO has no writer, so simply
    // opening it for reading would block. Linux fails each write to /dev/full with "no space
    // left", which stands in for a full disk.
    const Case cases[] = {
        {"a number too large for a double in input.json",
         [](const fs::path& d) { Write(d / "input.json", "{\"x\": 1e400}"); }, "",
         "input.json: line 1, column 7: number overflow parsing '1e400'; using the default bindings", 0},
        {"input.json saved with a byte-order mark",
         [](const fs::path& d) { Write(d / "input.json", "\xEF\xBB\xBF{\"buttons\": [], \"axes\": []}"); },
         "", "", 0},
        {"an input script that is a FIFO",
         [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "keys.fifo").c_str(), 0600), 0); },
         "--input-script {dir}/keys.fifo", "keys.fifo: not a regular file", 2},
        {"an input script that is /dev/zero", [](const fs::path&) {}, "--input-script /dev/zero",
         "/dev/zero: not a regular file", 2},
        {"an input script of 9 MiB", [&](const fs::path& d) { Write(d / "big.txt", big); },
         "--input-script {dir}/big.txt", "big.txt: larger than 8 MiB", 2},
        {"an input script with a byte-order mark",
         [](const fs::path& d) {
             // The mark is a literal of its own because a hex escape takes in every hex digit that
             // follows: joined up, \xBF and the 0 of "0.0" would be read as one escape.
             Write(d / "bom.txt",
                   "\xEF\xBB\xBF"
                   "0.0 down Up\n");
         },
         "--input-script {dir}/bom.txt", "", 0},
        {"control bytes in a bad script line",
         [](const fs::path& d) { Write(d / "ctl.txt", "0.0 down\x1b[2J Up\n"); },
         "--input-script {dir}/ctl.txt", "expected 'down' or 'up', got 'down\\x1b[2J'", 2},
        {"telemetry to a full disk", [](const fs::path&) {}, "--telemetry /dev/full",
         "telemetry: cannot write /dev/full (No space left on device)", 1},
        {"a scene dump to a full disk", [](const fs::path&) {}, "--dump-scene /dev/full",
         "dump-scene: cannot write /dev/full", 1},
        {"a scene dump into a folder that does not exist", [](const fs::path&) {},
         "--dump-scene {dir}/no/such/folder/scene.json", "dump-scene: cannot write", 1},
        {"a screenshot from a headless run", [](const fs::path&) {}, "--screenshot {dir}/shot.png",
         "screenshot: cannot write", 1},
        {"a saved-state file that is garbage",
         [](const fs::path& d) { Write(d / "prefs.sqlite", std::string(4096, 'x')); }, "",
         "and started a fresh store", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from an empty folder; otherwise the bad input.json of the first case
        // would still be there for the later ones.
        fs::remove_all(dir());
        fs::create_directories(dir());
        // A failed ASSERT inside prepare leaves only the lambda, so the case still goes on to run
        // the game.
        c.prepare(dir());
        std::string args = c.args;
        // Replaces each "{dir}", five characters long, until none is left. The loop ends only
        // because the folder's path does not contain "{dir}" itself.
        for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
            args.replace(at, 5, dir().string());
        const GameRun r = RunGame(Headless("TestTrack", 5) + " " + args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        if (!c.line.empty()) {
            EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
        }
        // This is what the C++ runtime prints for an uncaught exception, so its absence is checked
        // even where the exit code fits.
        EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
    }
}

// Under a display (the suite's Xvfb) a screenshot to a full disk is a failure, not "saved".
TEST_F(HostileInput, AScreenshotToAFullDiskIsNotSaved) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, just like an unset one.
    if (!display || !*display) GTEST_SKIP() << "needs a display";
    const GameRun r = RunGame("--scene Demo --frames 3 --windowed --data-dir " + dir().string() +
                              " --screenshot /dev/full");
    // DISPLAY can be set with no server behind it. This has to come before the checks, which would
    // otherwise fail for want of a window and not because of the disk.
    if (r.output.find("(no window)") != std::string::npos)
        GTEST_SKIP() << "no window could be opened: " << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("screenshot: cannot write /dev/full"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("saved to"), std::string::npos) << r.output;
}

// The log starts each run with a separator, stamps its lines and rotates once past 1 MiB.
TEST_F(HostileInput, TheLogIsStampedSeparatedAndBounded) {
    const fs::path log = dir() / "kickstand.log";
    // The file is 1048567 bytes long, 9 short of 1 MiB, so the first line of the next run is
    // enough to take it past the limit.
    Write(log, std::string(1024 * 1024 - 10, 'o') + "\n");
    const GameRun r = RunGame(Headless("Demo", 2) + " --stats");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(dir() / "kickstand.log.1")) << "the full log moved aside";
    // A small file shows that the run began a new log and did not add to the old one.
    EXPECT_LT(fs::file_size(log), 64u * 1024u);
    std::ifstream in(log);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(first.rfind("==== ", 0), 0u) << first;
    EXPECT_NE(first.find("kickstand"), std::string::npos) << first;
    EXPECT_NE(first.find("--headless --scene Demo"), std::string::npos) << first;
    EXPECT_EQ(second.front(), '[') << second;
    EXPECT_NE(second.find("] [info] "), std::string::npos) << "stamped with the time since start: " << second;

    // Three more runs write to the same log, to see that both files stay bounded over several
    // starts.
    for (int run = 0; run < 3; ++run) ASSERT_EQ(RunGame(Headless("Demo", 2)).exitCode, 0);
    EXPECT_LT(fs::file_size(log), 1024u * 1024u);
    // The extra 1 lets the file that was moved aside be exactly 1 MiB.
    EXPECT_LT(fs::file_size(dir() / "kickstand.log.1"), 1024u * 1024u + 1);
}

}  // namespace
