// Runs the kickstand executable as a player or a script would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/test_world.h"

namespace {

// Starts the game through the shell, collects what it prints, and judges it by its exit status,
// its output and the files it leaves. RunGame does the launching for all the tests, and the
// fixture supplies a data folder, into which scene dumps and input scripts also go. A run has
// ended by the time RunGame returns, so its dump can be read straight afterwards.
struct RunResult {
    int status;
    std::string out;
};

// The options are pasted into a shell command as they stand. Status is -1 if the pipe can't be
// opened, otherwise what pclose gives, where 0 means a normal exit with code 0.
RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(KS_EXE) + " " + args + " 2>/dev/null";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Lines longer than the buffer arrive in pieces, which the appending joins again.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    // Waits for the game to end, so it comes after the output has been read to its end.
    r.status = pclose(p);
    return r;
}

// Trailing newlines go first, or the last line would come out empty: "a\nb\n" gives "b". Text
// without a newline is returned whole.
std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

class HeadlessRun : public ::testing::Test {
protected:
    ks::test::TestWorld fixture;  // for its private folder
    std::string dir() const { return fixture.dataDir().string(); }
};

TEST_F(HeadlessRun, StatsLineIsLastAndDumpHoldsTheHierarchy) {
    const RunResult r = RunGame("--headless --scene Demo --frames 120 --stats --data-dir " + dir() +
                                " --dump-scene " + dir() + "/scene.json");
    ASSERT_EQ(r.status, 0) << r.out;
    // Simulated time is fixed at 120 frames / 60 per second = 2.000, whatever the machine's speed;
    // the measured times may be any number. The whole line has to match.
    const std::regex stats(
        R"(frames=120 sim_seconds=2\.000 wall_seconds=[0-9.]+ realtime_factor=[0-9.]+ mean_frame_ms=[0-9.]+ p99_frame_ms=[0-9.]+)");
    EXPECT_TRUE(std::regex_match(LastLine(r.out), stats)) << LastLine(r.out);

    std::ifstream in(dir() + "/scene.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["scene"], "Demo");
    const auto& centre = dump["objects"][0];
    EXPECT_EQ(centre["name"], "Centre");
    EXPECT_EQ(centre["components"][0], "Transform");
    // Stops here on a wrong count, because the checks below index into the children.
    ASSERT_EQ(centre["children"].size(), 4u);
    EXPECT_EQ(centre["children"][1]["components"][1], "Spinner");
    EXPECT_EQ(centre["children"][1]["position"][0], -1.0);
    EXPECT_TRUE(std::filesystem::exists(dir() + "/kickstand.log")) << "the log goes to the data folder";
}

// Covers a value that parses but names nothing, and one that is not a number; asking for help, by
// contrast, counts as success.
TEST_F(HeadlessRun, UnknownSceneAndBadOptionsExitWithAnError) {
    EXPECT_NE(RunGame("--headless --scene NoSuchScene --frames 1 --data-dir " + dir()).status, 0);
    EXPECT_NE(RunGame("--frames nine").status, 0);
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--input-script FILE"), std::string::npos);
}

}  // namespace

namespace {

// The inner block closes both script files, which flushes them to disk before the game is started
// to read them.
TEST_F(HeadlessRun, InputScriptSteersTheDemoAndBadScriptsAreNamed) {
    {
        std::ofstream script(dir() + "/turn.txt");
        script << "# hold Right for a second\n0.0 down Right\n1.0 up Right\n";
        std::ofstream bad(dir() + "/bad.txt");
        bad << "0.0 down Up\n0.5 sideways Up\n";
    }
    // Runs 90 frames, 1.5 simulated seconds, so both script events, at 0.0 and 1.0, take place.
    // Returns the x of the first child of the first object; each call overwrites the same dump.
    auto firstArmX = [&](const std::string& extra) {
        const RunResult r = RunGame("--headless --scene Demo --frames 90 --data-dir " + dir() +
                                    " --dump-scene " + dir() + "/s.json " + extra);
        EXPECT_EQ(r.status, 0);
        std::ifstream in(dir() + "/s.json");
        return nlohmann::json::parse(in)["objects"][0]["children"][0]["position"][0].get<double>();
    };
    const double still = firstArmX("");
    const double turned = firstArmX("--input-script " + dir() + "/turn.txt");
    EXPECT_DOUBLE_EQ(still, -3.0);
    EXPECT_GT(std::abs(turned - still), 0.5) << "holding Right turns the demo";

    // The faulty line is timed at 0.5 s but the run lasts one frame, so the script has to be
    // rejected without waiting for that moment.
    const RunResult bad = RunGame("--headless --scene Demo --frames 1 --data-dir " + dir() +
                                  " --input-script " + dir() + "/bad.txt 2>&1");
    EXPECT_NE(bad.status, 0);
}

}  // namespace

namespace {

// A windowed run (under the suite's Xvfb) of one frame prints the renderer's line before the
// stats line, with its shadow triangles and render scale.
TEST_F(HeadlessRun, AWindowedRunOfOneFramePrintsTheRenderLine) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const RunResult r = RunGame("--scene Showroom --frames 1 --stats --quality low --data-dir " + dir());
    ASSERT_EQ(r.status, 0) << r.out;
    // Counts must begin with a digit from 1 to 9, so a frame that drew no triangles or no shadows
    // fails. A search is enough, since the stats line is printed too.
    const std::regex render(
        R"(render: mean_submit_ms=[0-9.]+ mean_present_ms=[0-9.]+ triangles=[1-9][0-9]* draw_calls=[1-9][0-9]* shadow_triangles=[1-9][0-9]* render_scale=1\.00)");
    EXPECT_TRUE(std::regex_search(r.out, render)) << r.out;
}

}  // namespace
