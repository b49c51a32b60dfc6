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

// Gives each test its own settings path inside a private data folder. Nothing creates the file up
// front, so a test that does not call Write starts with it missing.
class InputSettings : public ::testing::Test {
protected:
    std::filesystem::path file() const { return tw.dataDir() / kInputSettingsFile; }
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    // Returns the exact bytes, so that a changed line ending would show up in a comparison. A
    // missing file gives an empty string.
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
    // The first load wrote the file and this one reads it, so the check covers the trip out and
    // back.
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
        // Without this, the error logged for an earlier row would satisfy the check for the next
        // one.
        tw.log().Clear();
        Write(c.text);
        const InputBindings loaded = LoadInputSettings(file());
        // The cut-off row names a valid new key for Jump before it breaks, and even that must not
        // be applied: a broken file gives the defaults whole.
        EXPECT_EQ(InputBindingsToJson(loaded), InputBindingsToJson(InputBindings::Defaults()));
        EXPECT_TRUE(tw.log().Contains(LogLevel::Error, kInputSettingsFile)) << tw.Problems();
        EXPECT_EQ(Read(), c.text) << "the player's file is never overwritten";
    }
}

TEST_F(InputSettings, PlayersBindingsApplyAndBadEntriesAreSkipped) {
    // Three kinds of entry in one file: Jump and Horizontal replace defaults, Boost is new and has
    // a bad key, and Vertical is left out. The file as a whole is valid JSON, so the bad key costs
    // only itself.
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

TEST_F(InputSettings, TheWrittenDefaultsCarryThePadsRidingControls) {
    // The result is dropped on purpose: this call is needed to write the file that the next one
    // reads.
    LoadInputSettings(file());
    const InputBindings loaded = LoadInputSettings(file());  // now read from the file
    const auto key = [](const char* name) { return *Key::Find(name); };
    ASSERT_NE(loaded.FindAxis("Vertical"), nullptr);
    // The flag marks an inverted axis. The right trigger pushes Vertical up and the left one
    // pushes it down, which the file spells with a leading minus.
    const std::vector<GamepadAxisInput> triggers = {{GamepadAxis::RightTrigger, false},
                                                    {GamepadAxis::LeftTrigger, true}};
    EXPECT_EQ(loaded.FindAxis("Vertical")->gamepadAxes, triggers);
    ASSERT_NE(loaded.FindStandIn(key("X")), nullptr);
    EXPECT_EQ(loaded.FindStandIn(key("X"))->buttons,
              (std::vector<GamepadButton>{GamepadButton::B, GamepadButton::RightShoulder}));
    ASSERT_NE(loaded.FindStandIn(key("V")), nullptr);
    EXPECT_EQ(loaded.FindStandIn(key("V"))->axes,
              (std::vector<GamepadAxisInput>{{GamepadAxis::RightY, true}}));
    EXPECT_EQ(loaded.keyStandIns.size(), InputBindings::Defaults().keyStandIns.size());
    EXPECT_NE(Read().find(R"("-lefttrigger")"), std::string::npos) << "written as a player would edit it";
    EXPECT_EQ(tw.Problems(), "");
}

TEST_F(InputSettings, PlayersPadKeysApplyAndBadOnesAreLoggedAndSkipped) {
    Write(
        R"({"axes": [{"name": "Horizontal", "negative": ["Left"], "positive": ["Right"], "gamepad": "Horizontal"}],
              "gamepadKeys": [{"key": "2", "buttons": ["x"]},
                              {"key": "X", "buttons": []},
                              {"key": "F", "axes": ["-lefty", "righty2"], "threshold": 0.8},
                              {"key": "E", "axes": ["rightx"], "threshold": 3},
                              {"key": "Nope", "buttons": ["a"]},
                              {"key": "Space", "buttons": ["dpup", "paddle"]}]})");
    const InputBindings loaded = LoadInputSettings(file());
    const auto standIn = [&](const char* name) { return loaded.FindStandIn(*Key::Find(name)); };
    EXPECT_EQ(loaded.FindAxis("Horizontal")->gamepadAxes,
              (std::vector<GamepadAxisInput>{{GamepadAxis::LeftX, false}}))
        << "an older file's single axis name still reads";
    ASSERT_NE(standIn("2"), nullptr);
    EXPECT_EQ(standIn("2")->buttons, std::vector<GamepadButton>{GamepadButton::X}) << "replaced, not merged";
    ASSERT_NE(standIn("X"), nullptr);
    // The entry for X still exists but has no buttons, which differs from leaving X out: that
    // would keep its default buttons.
    EXPECT_TRUE(standIn("X")->buttons.empty()) << "an empty list takes the default off";
    // The good axis of the pair is kept and its minus sign becomes the inverted flag; righty2 is
    // dropped with a log line.
    EXPECT_EQ(standIn("F")->axes, (std::vector<GamepadAxisInput>{{GamepadAxis::LeftY, true}}));
    EXPECT_FLOAT_EQ(standIn("F")->threshold, 0.8f);
    EXPECT_FLOAT_EQ(standIn("E")->threshold, 0.5f) << "a bad threshold keeps the default";
    EXPECT_EQ(standIn("Space")->buttons, std::vector<GamepadButton>{GamepadButton::DPadUp});
    EXPECT_NE(standIn("Q"), nullptr) << "keys the file leaves out keep their defaults";
    // The numbers in brackets are positions in the file's lists, counted from 0. An unknown key
    // loses its whole entry, as there is nothing to attach the buttons to, while a bad axis,
    // button or threshold loses only that value.
    for (const char* said : {"gamepadKeys[2].axes[1]: unknown gamepad axis 'righty2'",
                             "gamepadKeys[3].threshold: must be above 0 and at most 1",
                             "gamepadKeys[4].key: unknown key 'Nope'; entry skipped",
                             "gamepadKeys[5].buttons[1]: unknown gamepad button 'paddle'"})
        EXPECT_TRUE(tw.log().Contains(LogLevel::Error, said)) << said << "\n" << tw.Problems();
    // The entries for 2, X, F and E replace defaults and Nope is skipped, so Space alone adds to
    // the count.
    EXPECT_EQ(loaded.keyStandIns.size(), InputBindings::Defaults().keyStandIns.size() + 1) << "Space added";
}

TEST_F(InputSettings, SavedBindingsReadBackEqual) {
    InputBindings b = InputBindings::Defaults();
    b.buttons.push_back({"Horn", {*Key::Find("H")}, {2}, {GamepadButton::LeftShoulder}});
    // 7.5, like the 0.25 below, is exact in binary, so rounding in the text cannot upset the
    // comparison.
    b.axes[0].sensitivity = 7.5f;
    b.axes[0].snap = false;
    b.axes[0].gamepadAxes.push_back({GamepadAxis::RightX, true});
    b.keyStandIns.push_back(
        {*Key::Find("H"), {GamepadButton::LeftStick}, {{GamepadAxis::LeftTrigger, false}}, 0.25f});
    ASSERT_TRUE(SaveInputSettings(file(), b));
    EXPECT_EQ(InputBindingsToJson(LoadInputSettings(file())), InputBindingsToJson(b));
    // A finished save must leave no temporary file with this suffix beside the settings.
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

}  // namespace
}  // namespace ks
