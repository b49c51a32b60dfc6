// A launch in a window shows the loading card before the start scene is built, logs once when the
// first picture and the scene's own first frame reached the window, and builds the same scene as a
// headless run; a headless run shows and logs neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/test_world.h"
#include "support/window_test.h"

namespace {

using ks::test::ReadText;
using ks::test::RunKickstand;

int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// The seconds a start-up line gives, or -1 without one.
double SecondsOf(const std::string& log, const std::string& what) {
    std::smatch m;
    const std::regex line("render: " + what + " after ([0-9.]+) s");
    return std::regex_search(log, m, line) ? std::stod(m[1]) : -1.0;
}

// Every object's path, components and active flag: what a scene is made of, not where it moved to.
void Collect(const nlohmann::json& object, const std::string& parent, std::multiset<std::string>& out) {
    const std::string path = parent + "/" + object["name"].get<std::string>();
    std::string entry = path + (object["active"].get<bool>() ? " on:" : " off:");
    for (const auto& c : object["components"]) entry += " " + c.get<std::string>();
    out.insert(entry);
    for (const auto& child : object["children"]) Collect(child, path, out);
}

std::multiset<std::string> SceneOf(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const nlohmann::json j = nlohmann::json::parse(in);
    std::multiset<std::string> all;
    for (const auto& o : j["objects"]) Collect(o, "", all);
    for (const auto& o : j["kept_across_loads"]) Collect(o, "kept", all);
    // Windows of tests running side by side take the focus from one another, and losing it pauses
    // the game, which opens the pause set and moves its focus frame: that is play, not building.
    std::erase_if(all, [](const std::string& o) {
        return o.starts_with("/PauseCanvas/Pause") || o.starts_with("/PauseSet/");
    });
    return all;
}

class FirstPicture : public ::testing::Test {
protected:
    ks::test::TestWorld fixture;  // for its private folder
    std::filesystem::path dir() const { return fixture.dataDir(); }
};

TEST_F(FirstPicture, AWindowShowsTheCardBeforeTheSceneIsBuiltAndLogsEachPictureOnce) {
    if (!ks::test::DisplayOrSkip()) return;
    for (const char* scene : {"TestTrack", "Menu"}) {
        SCOPED_TRACE(scene);
        const std::filesystem::path data = dir() / scene;
        ASSERT_EQ(RunKickstand(std::string("--scene ") + scene + " --frames 5 --data-dir " + data.string()),
                  0);
        const std::string log = ReadText(data / "kickstand.log");
        EXPECT_EQ(Count(log, "render: first picture after"), 1) << log;
        EXPECT_EQ(Count(log, "render: first scene frame after"), 1) << log;
        const std::size_t card = log.find("render: first picture after");
        const std::size_t loading = log.find(std::string("scene: loading \"") + scene + "\"");
        ASSERT_NE(loading, std::string::npos) << log;
        EXPECT_LT(card, loading) << "the card shows before the scene is built\n" << log;
        const double picture = SecondsOf(log, "first picture"),
                     sceneFrame = SecondsOf(log, "first scene frame");
        EXPECT_GT(picture, 0.0);
        EXPECT_LT(picture, sceneFrame);
    }
}

TEST_F(FirstPicture, AHeadlessRunShowsNoCardAndLogsNoPicture) {
    ASSERT_EQ(RunKickstand("--headless --scene TestTrack --frames 5 --data-dir " + dir().string()), 0);
    const std::string log = ReadText(dir() / "kickstand.log");
    ASSERT_NE(log.find("scene: loading \"TestTrack\""), std::string::npos) << log;
    EXPECT_EQ(log.find("render: first"), std::string::npos) << log;
}

TEST_F(FirstPicture, TheSceneBuiltBehindTheCardHoldsEverythingAHeadlessRunBuilds) {
    if (!ks::test::DisplayOrSkip()) return;
    for (const char* scene : {"TestTrack", "Menu"}) {
        SCOPED_TRACE(scene);
        const std::filesystem::path windowed = dir() / (std::string(scene) + "-window");
        const std::filesystem::path headless = dir() / (std::string(scene) + "-headless");
        // One frame, whose time is the same in both runs (a fade that ends in the window's slow frames
        // would take its object with it).
        for (const auto& [data, mode] : {std::pair{windowed, ""}, std::pair{headless, " --headless"}})
            ASSERT_EQ(RunKickstand(std::string("--scene ") + scene + " --frames 1" + mode + " --data-dir " +
                                   data.string() + " --dump-scene " + (data / "scene.json").string()),
                      0);
        const std::multiset<std::string> drawn = SceneOf(windowed / "scene.json");
        const std::multiset<std::string> built = SceneOf(headless / "scene.json");
        EXPECT_GT(drawn.size(), 100u);
        std::vector<std::string> onlyWindowed, onlyHeadless;
        std::set_difference(drawn.begin(), drawn.end(), built.begin(), built.end(),
                            std::back_inserter(onlyWindowed));
        std::set_difference(built.begin(), built.end(), drawn.begin(), drawn.end(),
                            std::back_inserter(onlyHeadless));
        EXPECT_TRUE(onlyWindowed.empty() && onlyHeadless.empty())
            << "only in the window: " << ::testing::PrintToString(onlyWindowed)
            << "\nonly headless: " << ::testing::PrintToString(onlyHeadless);
    }
}

}  // namespace
