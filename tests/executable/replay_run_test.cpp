// A mission ridden by the autopilot leaves its best run as a replay file; `--replay` plays it again
// headless and reports how exactly it rode; a cut file is refused; the restart key restarts at once.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/test_world.h"

namespace {

struct RunResult {
    int status;
    std::string out;
};

RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(KS_EXE) + " " + args;
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    r.status = pclose(p);
    return r;
}

// The line before the last (the stats line).
std::string LineBeforeStats(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    t = t.substr(0, t.rfind('\n'));
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

class ReplayRun : public ::testing::Test {
protected:
    ks::test::TestWorld fixture;  // for its private folder
    std::string dir() const { return fixture.dataDir().string(); }
};

TEST_F(ReplayRun, TheBestRunOfAnAutopilotRidePlaysAgainExactly) {
    ASSERT_EQ(RunGame("--headless --mission 1 --autopilot --data-dir " + dir() + " 2>/dev/null").status, 0);
    const std::string best = dir() + "/replays/best-1.ksreplay";
    ASSERT_TRUE(std::filesystem::exists(best));

    const RunResult r =
        RunGame("--headless --replay " + best + " --stats --data-dir " + dir() + " 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::regex line(
        "replay=" + best +
        R"( mission=1 ticks=[0-9]+ max_pose_error_mm=0\.00 run_time=([0-9.]+) recorded_run_time=\1 passed=1)");
    EXPECT_TRUE(std::regex_match(LineBeforeStats(r.out), line)) << r.out;

    // The same file cut short is refused with its one line, before anything starts.
    {
        std::ifstream in(best, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(dir() + "/cut.ksreplay", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const RunResult cut =
        RunGame("--headless --replay " + dir() + "/cut.ksreplay --stats --data-dir " + dir() + " 2>&1");
    EXPECT_EQ(WEXITSTATUS(cut.status), 1);
    EXPECT_NE(cut.out.find("Replay \"" + dir() + "/cut.ksreplay\" refused: "), std::string::npos) << cut.out;
    EXPECT_EQ(cut.out.find("frames="), std::string::npos) << "nothing ran";
    EXPECT_EQ(WEXITSTATUS(RunGame("--headless --replay " + dir() + "/none.ksreplay 2>/dev/null").status), 1);
}

TEST_F(ReplayRun, TheRestartKeyPutsTheRunBackInUnderAThirdOfASecond) {
    {
        std::ofstream script(dir() + "/restart.txt");
        script << "0.5 down Up\n4.0 down Backspace\n4.1 up Backspace\n6.0 up Up\n";
    }
    const RunResult r = RunGame("--headless --mission 1 --frames 420 --stats --input-script " + dir() +
                                "/restart.txt --data-dir " + dir() + " 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out;
    std::smatch m;
    const std::string before = LineBeforeStats(r.out);
    ASSERT_TRUE(std::regex_match(before, m, std::regex(R"(restart_ms=([0-9.]+))"))) << r.out;
    EXPECT_LT(std::stof(m[1]), 300.0f);
}

}  // namespace
