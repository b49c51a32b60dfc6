// The bindings file in the data directory: written when missing, read when good, never
// overwritten when the player's file is broken.

#include "engine/input/input_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks {
namespace {

class InputSettings : public ::testing::Test {
protected:
    std::filesystem::path file() const { return tw.dataDir() / kInputSettingsFile; }
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TestWorld tw;  // a private data folder and a log capture
};

TEST_F(InputSettings, MissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
    const InputBindings loaded = LoadInputSettings(file());
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(InputBindingsToJson(loaded), InputBindingsToJson(InputBindings::Defaults()));
    EXPECT_EQ(InputBindingsToJson(LoadInputSettings(file())), Read()) << "the written file reads back whole";
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(InputSettings, BrokenFileGivesDefaultsALogLineAndStaysUntouched) {
    struct Case {
        const char* why;
        const char* text;
    };
    const Case cases[] = {
        {"cut off mid-way", R"({"buttons": [{"name": "Jump", "keys": ["J"])"},
        {"not an object", R"(["Jump"])"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tw.log().Clear();
        Write(c.text);
        const InputBindings loaded = LoadInputSettings(file());
        EXPECT_EQ(InputBindingsToJson(loaded), InputBindingsToJson(InputBindings::Defaults()));
        EXPECT_TRUE(tw.log().Contains(LogLevel::Error, kInputSettingsFile)) << tw.Problems();
        EXPECT_EQ(Read(), c.text) << "the player's file is never overwritten";
    }
}

TEST_F(InputSettings, PlayersBindingsApplyAndBadEntriesAreSkipped) {
    Write(R"({"buttons": [{"name": "Jump", "keys": ["J"], "gamepad": ["x"]},
                          {"name": "Boost", "keys": ["Nope"]}],
              "axes": [{"name": "Horizontal", "negative": ["J"], "positive": ["L"], "gamepad": "Horizontal"}]})");
    const InputBindings loaded = LoadInputSettings(file());
    ASSERT_NE(loaded.FindButton("Jump"), nullptr);
    EXPECT_EQ(loaded.FindButton("Jump")->keys, std::vector<Key>{*Key::Find("J")});
    EXPECT_EQ(loaded.FindButton("Jump")->gamepadButtons, std::vector<GamepadButton>{GamepadButton::X});
    EXPECT_EQ(loaded.FindAxis("Horizontal")->positive, std::vector<Key>{*Key::Find("L")});
    EXPECT_NE(loaded.FindAxis("Vertical"), nullptr) << "entries the file leaves out keep their defaults";
    EXPECT_TRUE(tw.log().Contains(LogLevel::Error, "unknown key 'Nope'"));
}

TEST_F(InputSettings, SavedBindingsReadBackEqual) {
    InputBindings b = InputBindings::Defaults();
    b.buttons.push_back({"Horn", {*Key::Find("H")}, {2}, {GamepadButton::LeftShoulder}});
    b.axes[0].sensitivity = 7.5f;
    b.axes[0].snap = false;
    ASSERT_TRUE(SaveInputSettings(file(), b));
    EXPECT_EQ(InputBindingsToJson(LoadInputSettings(file())), InputBindingsToJson(b));
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

}  // namespace
}  // namespace ks
