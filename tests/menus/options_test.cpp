// The options panel: riding keys remapped by pressing the new key (saved to input.json and read back),
// the back key and F11 refused, the player's volume in whole steps, the touch-controls setting.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/input/input_settings.h"
#include "menus/menu_options.h"
#include "progress/saved_prefs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

class Options : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](ks::World& w) {
            options = &w.CreateObject("Options").AddComponent<MenuOptions>();
            // The key file lives in the test world's own data folder, so remapping here does not
            // write to the player's settings.
            options->inputFile = world.dataDir() / ks::kInputSettingsFile;
        });
        world.Step(1);
    }
    // The gain is static and outlives the world, so the volume test would otherwise change how
    // loud later tests run.
    void TearDown() override { ks::AudioListener::SetPlayerGain(1.0f); }
    void Tap(const char* key) {
        world.Press(key);
        world.Step(1);
        world.Release(key);
        world.Step(1);
    }
    // The axis is looked up anew on each call and returned by reference, so it shows the bindings
    // as they are now. It must exist, as the result is not checked for null.
    const ks::AxisBinding& Steering() { return *world.input().bindings().FindAxis("Horizontal"); }

    ks::test::TestWorld world;
    MenuOptions* options = nullptr;
};

TEST_F(Options, ARemappedKeySteersAndIsSavedForTheNextStart) {
    ASSERT_TRUE(options->CallOperation("RemapKey", "3"));  // steer right
    // The field holds the number of the action waiting for a key, and -1 when none is.
    EXPECT_EQ(options->listening, 3);
    world.Step(1);
    Tap("L");
    EXPECT_EQ(options->listening, -1);
    ASSERT_FALSE(Steering().positive.empty());
    // The new key goes to the front of the list, which is why the tests look at the first entry.
    EXPECT_EQ(Steering().positive.front(), ks::Key::Named("L"));
    world.Press("L");
    world.Step(3);
    EXPECT_GT(world.input().GetAxisRaw("Horizontal"), 0.5f) << "L steers right now";
    world.Release("L");

    // Reading the file into a separate set of bindings proves the key was saved, not just changed
    // in memory.
    const ks::InputBindings reread = ks::LoadInputSettings(options->inputFile);
    const ks::AxisBinding* axis = reread.FindAxis("Horizontal");
    ASSERT_NE(axis, nullptr);
    ASSERT_FALSE(axis->positive.empty());
    EXPECT_EQ(axis->positive.front(), ks::Key::Named("L"));
}

TEST_F(Options, TheBackKeyAndF11AreRefusedAndCancel) {
    for (const char* key : {"Escape", "F11"}) {
        SCOPED_TRACE(key);
        // This has to be a copy: a reference would follow the live bindings, and the comparison
        // below would hold whatever the key did.
        const std::vector<ks::Key> before = Steering().negative;
        ASSERT_TRUE(options->CallOperation("RemapKey", "2"));
        world.Step(1);
        Tap(key);
        EXPECT_EQ(options->listening, -1);
        EXPECT_EQ(Steering().negative, before);
    }
}

TEST_F(Options, AKeyTakenFromAnotherActionLeavesIt) {
    ks::InputBindings b = ks::InputBindings::Defaults();
    // The third argument picks the side, true for positive. Left must then be gone from the
    // negative side, or one key would pull both ways.
    ASSERT_TRUE(RebindAxisKey(b, "Horizontal", true, ks::Key::Named("Left")));
    const ks::AxisBinding& h = *b.FindAxis("Horizontal");
    EXPECT_EQ(h.positive.front(), ks::Key::Named("Left"));
    EXPECT_EQ(std::count(h.negative.begin(), h.negative.end(), ks::Key::Named("Left")), 0);
    EXPECT_FALSE(RebindAxisKey(b, "NoSuchAxis", true, ks::Key::Named("K")));
}

TEST_F(Options, VolumeMovesInWholeStepsWithinItsRange) {
    // Steps are a tenth, so three take 1.0 to 0.7. Of the next twelve, seven reach 0 and the rest
    // must stay there; going up, ten reach 1.0 and two more change nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(options->CallOperation("VolumeDown"));
    EXPECT_FLOAT_EQ(SavedPrefs::GetFloat(kVolumeMasterKey, -1.0f), 0.7f);
    EXPECT_FLOAT_EQ(ks::AudioListener::playerGain(), 0.7f);
    // No label is attached in this scene, so the volume operations must work without one.
    EXPECT_EQ(options->volumeValue.get(), nullptr);
    for (int i = 0; i < 12; ++i) options->CallOperation("VolumeDown");
    EXPECT_FLOAT_EQ(SavedPrefs::GetFloat(kVolumeMasterKey, -1.0f), 0.0f);
    for (int i = 0; i < 12; ++i) options->CallOperation("VolumeUp");
    EXPECT_FLOAT_EQ(SavedPrefs::GetFloat(kVolumeMasterKey, -1.0f), 1.0f);
}

TEST_F(Options, TouchControlsAndWindowSizeAreStoredSettings) {
    ASSERT_TRUE(options->CallOperation("ToggleTouchControls"));
    // The fallback of -1 is neither on nor off, so a setting that was not stored fails the check.
    EXPECT_EQ(SavedPrefs::GetInt("touch_controls", -1), 1);
    options->CallOperation("ToggleTouchControls");
    EXPECT_EQ(SavedPrefs::GetInt("touch_controls", -1), 0);
    ASSERT_TRUE(options->CallOperation("NextWindowSize"));
    EXPECT_EQ(SavedPrefs::GetInt("window_width", 0), 1280);
    options->CallOperation("NextWindowSize");
    EXPECT_EQ(SavedPrefs::GetInt("window_width", 0), 1600);
    EXPECT_EQ(SavedPrefs::GetInt("window_height", 0), 900);
}

}  // namespace
}  // namespace kickstand
