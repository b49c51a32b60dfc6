// The engine sound: the loops' mix over the revs, the engine-work routine, restarts, gear clicks,
// the skid rules and the master volume from the sound setting.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/physics/wheel_collider.h"
#include "rider/sound/sound_bikes.h"
#include "sounded_bike.h"

namespace kickstand::test {
namespace {

// Drives the bike sound components frame by frame and compares their audio sources with the
// expected mix, play counts and skid flags. On a still bike the tests write revs, gear, grip,
// brake and speed by hand and then run a frame; on a ridden bike the physics supplies them.
// One-shots and clip playback are counted separately, which lets start-ups and gear clicks be told
// from the loops. The last tests cover the master volume, which is global to the listener, and a
// sound component with nothing around it. This struct is one row of the mix table.
struct MixCase {
    const char* why;
    float engineRpm;  // with MaxEngineRPM 9500
    float idlePitch, idleVolume, highPitch, highVolume;
};

TEST(EngineSound, LoopsFollowTheRevsEveryFrame) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    ASSERT_FLOAT_EQ(t.bike().MaxEngineRPM, 9500.0f);
    // The mix follows the ratio of absolute revs to the maximum: idle pitch is 1 + ratio, idle
    // volume 1 - ratio, and the high loop takes the ratio for both. For 2375 of 9500 the ratio is
    // 0.25, giving 1.25, 0.75, 0.25 and 0.25.
    const MixCase cases[] = {
        {"standing: idle only", 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {"half revs: both half loud", 4750.0f, 1.5f, 0.5f, 0.5f, 0.5f},
        {"reversing sounds like the same revs forward", -4750.0f, 1.5f, 0.5f, 0.5f, 0.5f},
        {"a quarter", 2375.0f, 1.25f, 0.75f, 0.25f, 0.25f},
        {"at the maximum: high loop only", 9500.0f, 2.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.why);
        t.published().EngineRPM = c.engineRpm;
        t.Frame();
        EXPECT_FLOAT_EQ(t.engine().pitch, c.idlePitch);
        EXPECT_FLOAT_EQ(t.engine().volume, c.idleVolume);
        EXPECT_FLOAT_EQ(t.sound().highRPMAudio->pitch, c.highPitch);
        EXPECT_FLOAT_EQ(t.sound().highRPMAudio->volume, c.highVolume);
    }
    EXPECT_EQ(t.Problems(), "");
}

TEST(EngineSound, FirstBikeMixesOnlyItsEngineSource) {
    SoundedBike<MySounds_Bike> t(/*stillBike=*/true);
    t.published().EngineRPM = 4750.0f;
    t.Frame();
    EXPECT_FLOAT_EQ(t.engine().pitch, 1.5f);
    EXPECT_FLOAT_EQ(t.engine().volume, 0.5f);
    EXPECT_FALSE(t.sound().highRPMAudio) << "only the skid source is added";
    // Two sources in all: the engine's own and the added one for skids.
    EXPECT_EQ(t.ride().rig.root->GetComponents<ks::AudioSource>().size(), 2u);
}

TEST(EngineSound, ABikeWithNoMaximumSoundsIdleAndSaysSo) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    // No ratio can be formed with a maximum of zero, so the mix is expected to stay at ratio 0
    // despite the 3000 revs.
    t.bike().MaxEngineRPM = 0.0f;
    t.published().EngineRPM = 3000.0f;
    t.Frame(3);
    EXPECT_FLOAT_EQ(t.engine().pitch, 1.0f);
    EXPECT_FLOAT_EQ(t.engine().volume, 1.0f);
    EXPECT_FLOAT_EQ(t.sound().highRPMAudio->volume, 0.0f);
    EXPECT_NE(t.Problems().find("MaxEngineRPM"), std::string::npos) << t.Problems();
}

TEST(EngineSound, StartUpFirstThenBothLoopsASecondLater) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/false);
    ks::AudioSource& engine = t.engine();
    ks::AudioSource& high = *t.sound().highRPMAudio;
    // The added sources come after the engine source and start silent.
    const auto sources = t.ride().rig.root->GetComponents<ks::AudioSource>();
    // The order matters to code that takes the first AudioSource on the object as the engine.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0], &engine);
    EXPECT_EQ(sources[1], &high);
    EXPECT_EQ(sources[2], t.sound().skidSound.get());
    EXPECT_TRUE(high.loop);
    EXPECT_EQ(high.clip, t.clips.highRevs);
    EXPECT_FALSE(t.skidSource().loop);
    EXPECT_EQ(t.skidSource().clip, t.clips.skid);

    EXPECT_EQ(engine.oneShotCount(), 1) << "the start-up sound";
    EXPECT_EQ(engine.playingOneShots(), 1);
    // The start-up is a one-shot, and isPlaying tells only of the source's own clip, so it is
    // false while the start-up is still heard.
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(high.isPlaying());
    t.Frame(45);  // 0.92 s since creation
    EXPECT_FALSE(engine.isPlaying());
    // Seven more frames bring the time to about 1.06 s, just past the one-second wait before the
    // loops.
    t.Frame(7);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.clip, t.clips.idle);
    EXPECT_TRUE(high.isPlaying());
    EXPECT_EQ(engine.playCount(), 1);
    EXPECT_EQ(high.playCount(), 1);
    t.Frame(100);
    EXPECT_TRUE(engine.isPlaying()) << "the idle loop lasts";
    EXPECT_EQ(engine.playCount(), 1) << "started once, never again";
    EXPECT_EQ(t.Problems(), "");
}

TEST(EngineSound, FirstBikePlaysItsEngineSourcesOwnClip) {
    SoundedBike<MySounds_Bike> t(/*stillBike=*/false);
    const ks::AudioClipPtr sceneClip = ks::test::ClipOfLength(2.0f, "scene engine");
    t.engine().clip = sceneClip;
    // 55 frames are 1.1 s, enough for the wait to end and the engine source to play.
    t.Frame(55);
    EXPECT_TRUE(t.engine().isPlaying());
    EXPECT_EQ(t.engine().clip, sceneClip) << "MySounds_Bike does not switch to IdleRPM";
}

TEST(EngineSound, EachFrameOfAHeldRestartReplaysTheStartUpAndStartsARoutine) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    // 1.2 s lets the first routine finish, so its one play of each loop is already counted when
    // the restart begins.
    t.Frame(60);
    ks::AudioSource& engine = t.engine();
    ASSERT_TRUE(engine.isPlaying());
    const int startUps = engine.oneShotCount();
    t.published().EngineRPM = 4750.0f;
    t.hub().restartBike = true;
    // The restart acts on each frame the flag is held, not just on the first: five frames give
    // five start-ups and five waiting routines.
    t.Frame(5);
    t.hub().restartBike = false;
    EXPECT_EQ(engine.oneShotCount() - startUps, 5);
    EXPECT_FALSE(engine.isPlaying()) << "the restart stopped the idle loop";
    // At 4750 revs the mix sets the pitch to 1.5, then the restart in the same frame puts it back
    // to 1.0. In the other order this would read 1.5.
    EXPECT_FLOAT_EQ(engine.pitch, 1.0f) << "the restart comes after the frame's mix";
    t.Frame();
    EXPECT_FLOAT_EQ(engine.pitch, 1.5f) << "the next frame's mix overwrites it";
    t.Frame(60);  // a second after the last restart frame
    EXPECT_TRUE(engine.isPlaying());
    // Routines already waiting are not cancelled by a later restart, so the first play plus one
    // for each of the five makes six.
    EXPECT_EQ(engine.playCount(), 1 + 5) << "five routines, each playing the loop again";
    EXPECT_EQ(t.sound().highRPMAudio->playCount(), 1 + 5);
}

TEST(EngineSound, OneGearClickPerChangeOnlyWhereTheFamilyClicks) {
    {
        SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
        t.bike().CurrentGear = 1;
        // Lets the sound take in gear 1 first, so a click for reaching it falls before the
        // baseline count.
        t.Frame();
        const int before = t.engine().oneShotCount();
        t.bike().CurrentGear = 2;
        t.Frame(10);
        // CurrentGear counts from zero, so going from 1 to 2 is the change from second to third
        // gear. The ten frames show that the click is not repeated while the gear stays the same.
        EXPECT_EQ(t.engine().oneShotCount() - before, 1) << "2 to 3 clicks exactly once";
        EXPECT_EQ(t.sound().lastGear, 2);
        t.bike().CurrentGear = 1;
        t.Frame();
        EXPECT_EQ(t.engine().oneShotCount() - before, 2) << "a down-shift clicks too";
    }
    {
        SoundedBike<MySounds_Bike2> t(/*stillBike=*/true);
        const int before = t.engine().oneShotCount();
        t.bike().CurrentGear = 3;
        t.Frame();
        EXPECT_EQ(t.engine().oneShotCount() - before, 1) << "MySounds_Bike2 is MySounds_Bike1";
    }
    {
        SoundedBike<MySounds_Bike> t(/*stillBike=*/true);
        const int before = t.engine().oneShotCount();
        t.bike().CurrentGear = 3;
        t.Frame();
        EXPECT_EQ(t.engine().oneShotCount(), before) << "MySounds_Bike plays nothing";
        // The stored gear is updated even in the family that plays no click.
        EXPECT_EQ(t.sound().lastGear, 3) << "but keeps up with the gear";
    }
}

TEST(EngineSound, ARiddenBikeClicksOnceForEveryGearItTakes) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/false);
    // Gets past the start-up and its wait before the baseline is taken, leaving gear clicks as the
    // one-shots to count.
    t.Frame(60);
    const int before = t.engine().oneShotCount();
    t.hub().Vertical = 1.0f;
    t.hub().ESPMode = true;  // no wheelie: the bike keeps accelerating through the gears
    int changes = 0;
    int gear = t.bike().CurrentGear;
    // Twelve seconds of full throttle. The gear is compared once a frame, at the same pace as the
    // sound's own check, so both sides should see the same changes.
    for (int frame = 0; frame < 600; ++frame) {
        t.Frame();
        if (t.bike().CurrentGear != gear) ++changes;
        gear = t.bike().CurrentGear;
    }
    EXPECT_GE(changes, 2) << "the ride should go up through some gears; speed " << t.published().bikeSpeed;
    EXPECT_EQ(t.engine().oneShotCount() - before, changes);
}

struct RearCase {
    const char* why;
    float stiffness;
    float speed;
    bool starts;
};

TEST(EngineSound, RearSlideStartsTheSkidAboveOneKmh) {
    // Both limits are strict: a grip of 0.5 is not yet a slide and 1 km/h is not yet fast enough.
    const RearCase cases[] = {
        {"a slide at 30 km/h", 0.4f, 30.0f, true},
        {"grip at exactly 0.5 is no slide", 0.5f, 30.0f, false},
        {"exactly 1 km/h is too slow", 0.4f, 1.0f, false},
        {"1.1 km/h is enough", 0.4f, 1.1f, true},
    };
    for (const RearCase& c : cases) {
        SCOPED_TRACE(c.why);
        SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
        t.ride().rear().sidewaysFriction.stiffness = c.stiffness;
        t.published().bikeSpeed = c.speed;
        // Five frames with the same values, so a sound started anew on each frame would show a
        // count of 5, not 1.
        t.Frame(5);
        EXPECT_EQ(t.skidSource().playCount(), c.starts ? 1 : 0) << "once, not every frame";
        EXPECT_EQ(t.sound().isSkidingRear, c.starts);
    }
}

TEST(EngineSound, RearSkidStopsWhenGripReturnsOrTheBikeSlowsAndStartsAgainOnTheNextSlide) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    ks::WheelCollider& rear = t.ride().rear();
    ks::AudioSource& skid = t.skidSource();
    rear.sidewaysFriction.stiffness = 0.4f;
    t.published().bikeSpeed = 30.0f;
    t.Frame();
    ASSERT_TRUE(skid.isPlaying());
    t.Frame(20);
    EXPECT_TRUE(skid.isPlaying()) << "plays on while the slide lasts";
    // Stopping uses the same limit as starting: 0.5 already counts as grip.
    rear.sidewaysFriction.stiffness = 0.5f;
    t.Frame();
    EXPECT_FALSE(skid.isPlaying());
    EXPECT_FALSE(t.sound().isSkidingRear);
    rear.sidewaysFriction.stiffness = 0.4f;
    t.Frame();
    EXPECT_EQ(skid.playCount(), 2) << "the next slide starts it again";
    // The grip is still 0.4 here, so it is the speed alone that stops the sound.
    t.published().bikeSpeed = 1.0f;
    t.Frame();
    EXPECT_FALSE(skid.isPlaying()) << "down to 1 km/h stops it";
    t.published().bikeSpeed = 20.0f;
    t.Frame();
    EXPECT_EQ(skid.playCount(), 3);
    // One second outlasts the skid clip. That the sound stays silent afterwards shows that the
    // start depends on the skid flag and not on whether the source is still playing.
    t.Frame(50);
    EXPECT_FALSE(skid.isPlaying()) << "the clip does not loop: it ends by itself";
    EXPECT_EQ(skid.playCount(), 3) << "and is not restarted while the same slide lasts";
}

TEST(EngineSound, FrontBrakeWithinTenOfFullStartsAndStopsOnAlternateFrames) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    const float full = t.bike().frontBrakePower;
    // Keeps the torques below, full - 10 and full - 10.5, from going to zero or under in the first
    // case.
    ASSERT_GT(full, 10.0f);
    ks::AudioSource& skid = t.skidSource();
    t.published().bikeSpeed = 30.0f;
    // The start limit is full - 10 but the stop limit is full itself. Torque between them meets
    // both rules, so one frame starts the sound and the next stops it.
    t.ride().front().brakeTorque = full - 10.0f;
    t.Frame();
    EXPECT_TRUE(skid.isPlaying());
    EXPECT_TRUE(t.sound().isSkidingFront);
    t.Frame();
    EXPECT_FALSE(skid.isPlaying()) << "below the full brake the started sound stops";
    t.Frame();
    EXPECT_TRUE(skid.isPlaying());
    EXPECT_EQ(skid.playCount(), 2);

    // At full torque the stop rule no longer applies and the flag prevents a second start, so the
    // sound that is already playing carries on.
    t.ride().front().brakeTorque = full;
    t.Frame(10);
    EXPECT_TRUE(skid.isPlaying()) << "at the full brake it holds";
    EXPECT_EQ(skid.playCount(), 2) << "and is not started again";
    // Now below both limits: the stop rule ends the sound and the start rule cannot bring it back.
    t.ride().front().brakeTorque = full - 10.5f;
    t.Frame();
    EXPECT_FALSE(skid.isPlaying());
    t.Frame(5);
    EXPECT_EQ(skid.playCount(), 2) << "more than 10 below the full brake starts nothing";
}

TEST(EngineSound, EitherSkidRuleStopsTheSoundTheOtherStarted) {
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/true);
    t.published().bikeSpeed = 30.0f;
    t.ride().front().brakeTorque = t.bike().frontBrakePower;
    t.Frame();
    ASSERT_TRUE(t.skidSource().isPlaying());
    // The rear starts and its grip returns: its stop silences the front's skid as well.
    t.ride().rear().sidewaysFriction.stiffness = 0.4f;
    // Both wheels use the one skid source, so the rear's start plays it again from the beginning
    // although the front already had it going.
    t.Frame();
    EXPECT_EQ(t.skidSource().playCount(), 2) << "the rear's start restarts the clip";
    t.ride().rear().sidewaysFriction.stiffness = 1.0f;
    t.Frame();
    EXPECT_FALSE(t.skidSource().isPlaying());
    // The brake is still at full, so the front neither stops nor, with its flag set, starts again;
    // the source stays silent while the flag says otherwise.
    EXPECT_TRUE(t.sound().isSkidingFront) << "the front still thinks it skids";
}

struct VolumeCase {
    const char* why;
    bool stored;
    int value;
    float expected;
};

TEST(SoundBikes, MasterVolumeFromTheSavedSetting) {
    // A stored 0 means sound on and 1 means off, which is why an absent setting gives the same
    // volume as 0.
    const VolumeCase cases[] = {
        {"no setting saved: sound on", false, 0, 0.8f},
        {"sound on", true, 0, 0.8f},
        {"sound off", true, 1, 0.0f},
        {"any other value leaves the volume alone", true, 2, 0.3f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        // Must be stored before the scene is built, since the component reads it when it is
        // created.
        if (c.stored) tw.prefs().SetInt("SoundINT", c.value);
        // 0.3 differs from both volumes the component sets, so a volume left alone can be told
        // from one that was written.
        ks::AudioListener::SetVolume(0.3f);
        tw.Build([](ks::World& w) {
            UseAudio(w);
            w.CreateObject("sound").AddComponent<SoundBikes>();
        });
        tw.Step();
        EXPECT_FLOAT_EQ(ks::AudioListener::volume(), c.expected);
        // Read once at creation: a later change waits for the next scene.
        tw.prefs().SetInt("SoundINT", c.value == 1 ? 0 : 1);
        // The value just stored would give another volume if it were read again: 0 becomes 1 and
        // would silence the sound, 1 becomes 0 and would bring back 0.8.
        tw.Step();
        EXPECT_FLOAT_EQ(ks::AudioListener::volume(), c.expected);
    }
    // The listener's volume is global and outlives this world, so it is put back to full for the
    // tests that follow.
    ks::AudioListener::SetVolume(1.0f);
}

TEST(EngineSound, ASoundWithoutEngineSourceOrBikeSaysWhatIsMissing) {
    ks::test::TestWorld tw;
    TestClips clips;
    tw.Build([&](ks::World& w) {
        UseAudio(w);
        ks::GameObject& lone = w.CreateObject("lone");
        // Only the idle clip is given; the object has no audio source or bike, and the scene has
        // no "gameScenario1".
        lone.AddComponent<MySounds_Bike1>().IdleRPM = clips.idle;
    });
    // 1.2 s takes the component past its one-second wait as well, so the delayed start of the
    // loops also runs without an engine source.
    tw.Step(60);
    const std::string problems = tw.Problems();
    EXPECT_NE(problems.find("no engine AudioSource"), std::string::npos) << problems;
    EXPECT_NE(problems.find("gameScenario1"), std::string::npos) << problems;
    EXPECT_NE(problems.find("no bike component"), std::string::npos) << problems;
}

}  // namespace
}  // namespace kickstand::test
