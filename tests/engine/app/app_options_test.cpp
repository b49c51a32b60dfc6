/*
 * Checks ParseCommandLine, which hands back either filled options or no options and an error text.
 * The tests cover reading values, the defaults of an empty command line, the wording of errors and
 * the order of options that exclude each other.
 */
#include "engine/app/app_options.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // Plain switches stand between options that take the next argument as their value, so a parser
    // that consumed one argument too many or too few would shift the rest and fail here.
    const auto r = ParseCommandLine(
        {"--headless", "--scene",      "TestTrack",  "--frames",         "30000",     "--frame-dt",
         "0.02",       "--data-dir",   "/tmp/x",     "--input-script",   "ride.txt",  "--telemetry",
         "t.csv",      "--dump-scene", "d.json",     "--screenshot",     "s.png",     "--stats",
         "--mission",  "T3",           "--uncapped", "--touch-controls", "--quality", "medium"});
    // Has to hold before the options are dereferenced below; on failure the parser's own message
    // is shown.
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_TRUE(o.headless && o.stats && o.uncapped && o.touchControls);
    EXPECT_EQ(o.scene, "TestTrack");
    EXPECT_EQ(o.frames, 30000);
    EXPECT_DOUBLE_EQ(o.frameDt, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.inputScript, "ride.txt");
    EXPECT_EQ(o.telemetry, "t.csv");
    EXPECT_EQ(o.dumpScene, "d.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.mission, "T3");
    EXPECT_EQ(o.quality, "medium");
    // An empty command line is valid and yields the defaults, here a frame time of a sixtieth of a
    // second.
    EXPECT_DOUBLE_EQ(ParseCommandLine({}).options->frameDt, 1.0 / 60.0);
    EXPECT_FALSE(ParseCommandLine({}).options->touchControls) << "the overlay decides by itself unless asked";
}

TEST(CommandLine, RejectsWhatItCannotUseAndSaysWhy) {
    // The second field is a piece of text the error must contain, such as the offending value in
    // quotes, so the rest of the message can change freely.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--frame-dt", "abc"}, "'abc'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--quality", "ultra"}, "low, medium or high, got 'ultra'"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // A rejected command line yields no options at all, not a partly filled set.
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// The two modes exclude each other: the later switch sets its own flag and, as the second check
// shows, clears the earlier one.
TEST(CommandLine, LaterWindowModeWins) {
    EXPECT_TRUE(ParseCommandLine({"--fullscreen", "--windowed"}).options->windowed);
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).options->fullscreen);
    EXPECT_TRUE(ParseCommandLine({"--windowed", "--fullscreen"}).options->fullscreen);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(CommandLine, NoAdvertsIsOffUnlessAsked) {
    EXPECT_TRUE(ParseCommandLine({"--no-adverts"}).options->noAdverts);
    EXPECT_FALSE(ParseCommandLine({}).options->noAdverts);
    // The switch also has to be listed in the help text.
    EXPECT_NE(CommandLineHelp().find("--no-adverts"), std::string::npos);
}

}  // namespace
}  // namespace ks
