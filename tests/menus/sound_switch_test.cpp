// The sound switch: on by default; a choice shows at the next tick and is stored 0.1 s later; ON after a
// muted ride is heard at once.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "menus/menu_options.h"
#include "menus/on_and_off_sound.h"
#include "progress/saved_prefs.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

class SoundSwitch : public ::testing::Test {
protected:
    // Build is called by each test instead of SetUp, so a test can store a choice first and have
    // the switch read it at its start. All three objects start shown, so whatever is hidden was
    // hidden by the switch.
    void Build() {
        world.Build([&](ks::World& w) {
            sound = &w.CreateObject("Sound").AddComponent<ONandOFFSound>();
            sound->YES = &w.CreateObject("YES");
            sound->NO = &w.CreateObject("NO");
            sound->SoundObject = &w.CreateObject("SoundObject");
        });
        world.Step(1);
    }
    bool Shown(const char* name) { return static_cast<bool>(world.Find(name)); }
    void TearDown() override {
        // Volume and gain are static, so a muted test would leave the next one silent.
        ks::AudioListener::SetVolume(1.0f);
        ks::AudioListener::SetPlayerGain(1.0f);
    }

    ks::test::TestWorld world;
    ONandOFFSound* sound = nullptr;
};

TEST_F(SoundSwitch, AFreshStartHasSoundOn) {
    Build();
    EXPECT_TRUE(Shown("YES"));
    EXPECT_TRUE(Shown("SoundObject"));
    EXPECT_FALSE(Shown("NO"));
}

TEST_F(SoundSwitch, OffSwitchesAtTheNextTickAndIsStoredATenthOfASecondLater) {
    Build();
    ASSERT_TRUE(sound->CallOperation("OFF"));
    world.Step(1);
    EXPECT_TRUE(Shown("NO"));
    EXPECT_FALSE(Shown("YES"));
    EXPECT_FALSE(Shown("SoundObject"));
    // The picture changes a frame after the press but the choice is not stored yet. Once 0.1 s has
    // passed, 1 is stored, meaning off.
    EXPECT_FALSE(SavedPrefs::HasKey("SoundINT"));
    world.Simulate(0.1f);
    EXPECT_EQ(SavedPrefs::GetInt("SoundINT", -1), 1);
    EXPECT_FLOAT_EQ(ks::AudioListener::volume(), 0.0f);
}

TEST_F(SoundSwitch, AStoredTwoLeavesTheIndicatorsAsTheSceneHasThem) {
    SavedPrefs::SetInt("SoundINT", 2);
    Build();
    world.Step(3);
    // YES and NO showing together is something neither choice produces, so a stored 2 has switched
    // nothing.
    EXPECT_TRUE(Shown("YES"));
    EXPECT_TRUE(Shown("NO"));
    EXPECT_TRUE(Shown("SoundObject"));
}

TEST_F(SoundSwitch, OnAfterAMutedRideIsAudible) {
    ks::AudioListener::SetVolume(0.0f);  // a ride started with sound off leaves the master volume at 0
    // The muted choice is stored before Build, so the switch starts from off and ON has something
    // to undo.
    SavedPrefs::SetInt("SoundINT", 1);
    Build();
    ASSERT_TRUE(sound->CallOperation("ON"));
    world.Step(1);
    EXPECT_FLOAT_EQ(ks::AudioListener::volume(), kSoundOnVolume);
    EXPECT_TRUE(Shown("SoundObject"));
}

TEST_F(SoundSwitch, ThePlayersVolumeMultipliesTheGames) {
    SavedPrefs::SetFloat(kVolumeMasterKey, 0.5f);
    ApplyPlayerVolume();
    EXPECT_FLOAT_EQ(ks::AudioListener::playerGain(), 0.5f);
    Build();
    ASSERT_TRUE(sound->CallOperation("ON"));
    // The game's volume with sound on is 0.8, and 0.8 × 0.5 gives 0.4. This number must follow if
    // kSoundOnVolume changes.
    EXPECT_FLOAT_EQ(ks::AudioListener::volume() * ks::AudioListener::playerGain(), 0.4f);
}

}  // namespace
}  // namespace kickstand
