// `--telemetry` with `--input-script`: a ride on the TestTrack recorded twice from the same script is
// the same file, line for line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game_process.h"
#include "support/test_world.h"

namespace {

using ks::test::ReadText;
using ks::test::RunKickstand;

TEST(TelemetryRun, TheSameInputScriptRiddenTwiceGivesTheSameTelemetry) {
    ks::test::TestWorld fixture;  // for its private folder
    const std::filesystem::path dir = fixture.dataDir();
    std::ofstream(dir / "ride.txt") << "# accelerate, lean into a bend, brake\n"
                                       "0.2 down Up\n"
                                       "2.0 down 2\n"
                                       "3.0 down Right\n"
                                       "3.6 up Right\n"
                                       "4.0 up 2\n"
                                       "4.0 up Up\n"
                                       "4.2 down Down\n";
    for (const char* name : {"a.csv", "b.csv"}) {
        const std::string args = "--headless --scene TestTrack --frames 360 --data-dir " + dir.string() +
                                 " --input-script " + (dir / "ride.txt").string() + " --telemetry " +
                                 (dir / name).string();
        ASSERT_EQ(RunKickstand(args), 0) << args;
    }
    const std::string a = ReadText(dir / "a.csv");
    ASSERT_EQ(a.substr(0, a.find('\n')), "t,x,y,z,speed_kmh,rpm,gear,crashed,roll,pitch,front_air");
    // 360 frames of 1/60 s are 6 s: 300 physics ticks, each a line.
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 301);
    EXPECT_EQ(a, ReadText(dir / "b.csv"));
}

}  // namespace
