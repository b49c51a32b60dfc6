// A plain start opens the menu, quietly; a script of keys walks from the language panel to a ride.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game_process.h"
#include "support/test_world.h"

namespace {

using ks::test::ReadText;
using ks::test::RunKickstand;

class MenuStart : public ::testing::Test {
protected:
    ks::test::TestWorld fixture;  // for its private folder
    std::filesystem::path dir() const { return fixture.dataDir(); }
};

TEST_F(MenuStart, APlainHeadlessStartOpensTheMenuWithoutAWarning) {
    ASSERT_EQ(RunKickstand("--headless --frames 600 --data-dir " + dir().string() + " --dump-scene " +
                           (dir() / "scene.json").string()),
              0);
    std::ifstream in(dir() / "scene.json");
    EXPECT_EQ(nlohmann::json::parse(in)["scene"], "Menu");
    const std::string log = ReadText(dir() / "kickstand.log");
    EXPECT_NE(log.find("scene: loading \"Menu\""), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST_F(MenuStart, AScriptOfKeysWalksFromTheLanguagePanelToTheTestTrack) {
    {
        std::ofstream script(dir() / "walk.txt");
        script << "0.5 down Return\n0.6 up Return\n"   // English
                  "1.0 down Space\n1.1 up Space\n"     // press any key: the flight
                  "4.0 down Return\n4.1 up Return\n";  // the riding school, under the focus
    }
    ASSERT_EQ(
        RunKickstand("--headless --frames 360 --data-dir " + dir().string() + " --input-script " +
                     (dir() / "walk.txt").string() + " --dump-scene " + (dir() / "scene.json").string()),
        0);
    std::ifstream in(dir() / "scene.json");
    EXPECT_EQ(nlohmann::json::parse(in)["scene"], "TestTrack");
}

}  // namespace
