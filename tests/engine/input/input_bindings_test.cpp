/*
 * Checks how a JSON document changes the default input bindings and how the result drives an
 * InputState. JsonReader collects errors while ReadInputBindings goes on, so one bad name costs
 * only itself. The second half feeds key events through the InputFrames fixture, where the order
 * is begin, apply, update axes.
 */
#include "engine/input/input_bindings.h"

#include <gtest/gtest.h>

#include "engine/core/json_file.h"
#include "input_frames.h"

namespace ks {
namespace {

TEST(InputBindings, SettingsReplaceAndAddEntriesAndReportBadNames) {
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "buttons": [
            {"name": "Jump", "keys": ["J"], "gamepad": ["x"]},
            {"name": "Boost", "keys": ["Left Shift", "Upp"], "mouse": [1, 9], "gamepad": ["z"]}
        ],
        "axes": [
            {"name": "Lean", "negative": ["Q"], "positive": ["E"], "sensitivity": 6, "snap": false,
             "gamepad": "Sideways"}
        ]
    })");
    const JsonReader reader(doc, "input.json");
    const InputBindings b = ReadInputBindings(reader);

    // The whole list is compared, so the order of the errors counts too. Indexes start at 0:
    // buttons[1].keys[1] is the second key of Boost.
    const std::vector<std::string> expected = {
        "input.json: buttons[1].keys[1]: unknown key 'Upp'",
        "input.json: buttons[1].mouse[1]: mouse buttons are 0 (left) to 4",
        "input.json: buttons[1].gamepad[0]: unknown gamepad button 'z'",
        "input.json: axes[0].gamepad: unknown gamepad axis 'Sideways' (leftx, lefty, rightx, righty, "
        "lefttrigger, righttrigger; '-' before one inverts it)",
    };
    EXPECT_EQ(reader.errors(), expected);

    ASSERT_NE(b.FindButton("Jump"), nullptr);
    EXPECT_EQ(b.FindButton("Jump")->keys, std::vector<Key>{*Key::Find("J")}) << "replaced, not merged";
    ASSERT_NE(b.FindButton("Fire1"), nullptr) << "defaults not named in the file stay";
    ASSERT_NE(b.FindButton("Boost"), nullptr);
    // Left Shift stays although Upp beside it was refused; mouse button 1 likewise survives the
    // bad 9.
    EXPECT_EQ(b.FindButton("Boost")->keys.size(), 1u);
    EXPECT_EQ(b.FindButton("Boost")->mouseButtons, std::vector<int>{1});
    ASSERT_NE(b.FindAxis("Lean"), nullptr);
    EXPECT_EQ(b.FindAxis("Lean")->sensitivity, 6.0f);
    // The document gives no gravity for Lean, so this is the default for a new axis.
    EXPECT_EQ(b.FindAxis("Lean")->gravity, 3.0f);
    EXPECT_FALSE(b.FindAxis("Lean")->snap);
    ASSERT_NE(b.FindAxis("Horizontal"), nullptr);
}

using LoadedBindings = InputFrames;

TEST_F(LoadedBindings, DriveTheStateByTheirNames) {
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "buttons": [{"name": "Jump", "keys": ["J"]}],
        "axes": [{"name": "Lean", "negative": ["Q"], "positive": ["E"], "sensitivity": 6, "snap": false}]
    })");
    state.SetBindings(ReadInputBindings(JsonReader(doc, "input.json")));

    Frame({Press("Space"), Press("E")});
    EXPECT_FALSE(state.GetButton("Jump")) << "Space no longer jumps";
    // One frame lasts 0.02 s, and 6 per second times 0.02 is 0.12.
    EXPECT_NEAR(state.GetAxis("Lean"), 0.12f, 1e-6f) << "sensitivity 6/s";
    Frame({Press("J"), Release("E"), Press("Q")});
    EXPECT_TRUE(state.GetButtonDown("Jump"));
    // Q moves the axis down by the same 0.12 in one frame, from 0.12 to 0.
    EXPECT_NEAR(state.GetAxis("Lean"), 0.0f, 1e-6f) << "no snap: eases back through 0";
}

}  // namespace
}  // namespace ks
