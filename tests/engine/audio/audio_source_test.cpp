// The audio state machine as the game sees it, on the silent back end: what plays, for how long,
// and what stops it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "silent_audio.h"

namespace ks::test {
namespace {

// Frame length for the simulated time. The tolerance of 0.03 s used on positions below is one and
// a half of these frames.
constexpr float kFrame = 0.02f;

TEST(AudioSource, OneShotPlaysOverTheLoopWithoutStoppingOrRestartingIt) {
    AudioWorld t;
    AudioSource& engine = t.AddSource(ClipOfLength(2.0f, "idle"), /*loop=*/true);
    engine.Play();
    t.Simulate(0.5f, kFrame);
    const float before = engine.time();
    engine.PlayOneShot(ClipOfLength(0.3f, "gear"));
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.playingOneShots(), 1);
    // 0.2 s into a 0.3 s one-shot it still sounds. The next 0.2 s make 0.4 s and take it past its
    // end.
    t.Simulate(0.2f, kFrame);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.playingOneShots(), 1);
    EXPECT_NEAR(engine.time(), before + 0.2f, 0.03f) << "the loop went on from where it was";
    t.Simulate(0.2f, kFrame);
    EXPECT_EQ(engine.playingOneShots(), 0) << "the one-shot ends after its length";
    EXPECT_TRUE(engine.isPlaying()) << "and the loop goes on";
}

TEST(AudioSource, PlayRestartsFromTheStartAndLeavesOneShotsAlone) {
    AudioWorld t;
    AudioSource& skid = t.AddSource(ClipOfLength(1.0f), /*loop=*/false);
    skid.Play();
    t.Simulate(0.6f, kFrame);
    skid.PlayOneShot(ClipOfLength(1.0f));
    ASSERT_NEAR(skid.time(), 0.6f, 0.03f);
    skid.Play();
    EXPECT_TRUE(skid.isPlaying());
    EXPECT_FLOAT_EQ(skid.time(), 0.0f);
    EXPECT_EQ(skid.playingOneShots(), 1);
    // Without the restart the 1 s clip would have ended at 0.6 + 0.6 = 1.2 s. Restarted, it is at
    // 0.6 s and still playing.
    t.Simulate(0.6f, kFrame);
    EXPECT_TRUE(skid.isPlaying()) << "the restarted clip has a full length to go";
    // Only calls to Play are counted here, the one-shot in between is not.
    EXPECT_EQ(skid.playCount(), 2);
}

TEST(AudioSource, StopSilencesTheClipAndItsOneShots) {
    AudioWorld t;
    AudioSource& s = t.AddSource(ClipOfLength(1.0f), /*loop=*/true);
    s.Play();
    s.PlayOneShot(ClipOfLength(1.0f));
    t.Step(5);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.playingOneShots(), 0);
    // Stop goes back to the start, unlike Pause, which keeps the position.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    t.Step(5);
    EXPECT_FALSE(s.isPlaying()) << "a loop does not come back by itself";
    s.PlayOneShot(ClipOfLength(0.5f));
    EXPECT_EQ(s.playingOneShots(), 1) << "a stopped source still takes one-shots";
}

// One pitch and the play position it should lead to, which is 0.5 s times the pitch, with negative
// and NaN pitches counting as 0.
struct PitchCase {
    float pitch;
    float expectedTime;  // after 0.5 s of a 4 s loop
    const char* why;
};

TEST(AudioSource, PitchSetsHowFastTheClipRunsAndZeroHoldsItSilentlyWithoutError) {
    const PitchCase cases[] = {
        {1.0f, 0.5f, "the clip's own rate"},
        {2.0f, 1.0f, "an octave up runs twice as fast"},
        {0.5f, 0.25f, "an octave down, half as fast"},
        {0.0f, 0.0f, "pitch 0: silent, held at the start, still playing"},
        {-1.0f, 0.0f, "negative pitch is treated as 0"},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, "NaN is treated as 0"},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.why);
        AudioWorld t;
        // The 4 s loop is long enough that even pitch 2, which reaches 1.0 s, does not wrap and
        // blur the result.
        AudioSource& s = t.AddSource(ClipOfLength(4.0f), /*loop=*/true);
        s.pitch = c.pitch;
        s.Play();
        t.Simulate(0.5f, kFrame);
        EXPECT_TRUE(s.isPlaying());
        // At pitch 0 the source still counts as playing while its position stays at 0, so game
        // code cannot take isPlaying to mean that time moves on.
        EXPECT_NEAR(s.time(), c.expectedTime, 0.03f);
        EXPECT_EQ(t.Problems(), "");
    }
}

TEST(AudioSource, PitchZeroHoldsOneShotsTooAndRaisingItGoesOnFromThere) {
    AudioWorld t;
    AudioSource& high = t.AddSource(ClipOfLength(1.0f), /*loop=*/true);
    high.pitch = 0.0f;
    high.volume = 0.0f;
    high.Play();
    high.PlayOneShot(ClipOfLength(0.2f));
    // A full second passes, five times the length of the one-shot, and it is still there because
    // pitch 0 holds it.
    t.Simulate(1.0f, kFrame);
    EXPECT_EQ(high.playingOneShots(), 1) << "a one-shot follows its source's pitch";
    high.pitch = 0.5f;
    // At pitch 0.5 these 0.2 s play 0.1 s of sound, half of the one-shot. The next 0.3 s bring it
    // to 0.25 s, past its 0.2 s length.
    t.Simulate(0.2f, kFrame);
    EXPECT_NEAR(high.time(), 0.1f, 0.03f);
    EXPECT_EQ(high.playingOneShots(), 1);
    t.Simulate(0.3f, kFrame);
    EXPECT_EQ(high.playingOneShots(), 0);
}

TEST(AudioSource, AClipThatDoesNotLoopEndsAfterItsLengthAndALoopWrapsAround) {
    AudioWorld t;
    AudioSource* once = nullptr;
    AudioSource* loop = nullptr;
    t.Build([&](World& w) {
        once = &w.CreateObject("once").AddComponent<AudioSource>();
        // The clip is assigned after AddComponent and still plays on awake, so playing starts only
        // once the builder has set the source up.
        once->clip = ClipOfLength(0.5f);
        loop = &w.CreateObject("loop").AddComponent<AudioSource>();
        loop->clip = ClipOfLength(0.5f);
        loop->loop = true;
    });
    t.Simulate(0.4f, kFrame);
    EXPECT_TRUE(once->isPlaying()) << "play on awake is the default";
    t.Simulate(0.2f, kFrame);
    EXPECT_FALSE(once->isPlaying()) << "0.6 s into a 0.5 s clip";
    EXPECT_FLOAT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(loop->isPlaying());
    // 0.6 s into a 0.5 s loop wraps around to 0.1 s, while the source that does not loop has gone
    // back to 0.
    EXPECT_NEAR(loop->time(), 0.1f, 0.03f);
}

TEST(AudioSource, KeepsTimeWithRealTimeWhenTheGameIsPaused) {
    AudioWorld t;
    AudioSource& music = t.AddSource(ClipOfLength(0.5f), /*loop=*/false);
    music.Play();
    Time::SetTimeScale(0.0f);
    t.Simulate(0.6f, kFrame);
    // The time scale is static, so it is put back before the check and does not slow later tests.
    Time::SetTimeScale(1.0f);
    EXPECT_FALSE(music.isPlaying()) << "a time scale of 0 pauses the game, not its sounds";
}

TEST(AudioSource, DeactivatingTheObjectStopsItsSoundsAndActivatingPlaysOnAwakeAgain) {
    AudioWorld t;
    AudioSource& s = t.AddSource(ClipOfLength(1.0f), /*loop=*/true, /*playOnAwake=*/true);
    ASSERT_TRUE(s.isPlaying()) << "play on awake";
    s.PlayOneShot(ClipOfLength(1.0f));
    t.Simulate(0.3f, kFrame);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.playingOneShots(), 0);
    // A deactivated source leaves the audio system's list, though the component itself lives on
    // and can be activated again.
    EXPECT_EQ(t.audio().sourceCount(), 0u);
    t.Step(3);
    s.gameObject().SetActive(true);
    // No Step is needed: activating starts the clip at once. The one-shot that was cut off is not
    // brought back.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "from the start";
}

TEST(AudioSource, DisablingTheSourceStopsItAndDestroyingForgetsIt) {
    AudioWorld t;
    AudioSource& s = t.AddSource(ClipOfLength(1.0f), /*loop=*/true, /*playOnAwake=*/false);
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying()) << "no play on awake: stays quiet";
    s.Play();
    Destroy(s.gameObject());
    // The step lets the destruction take effect. From here the reference s must not be used, so
    // the check asks the audio system instead.
    t.Step();
    EXPECT_EQ(t.audio().sourceCount(), 0u);
}

TEST(AudioSource, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioWorld t;
    AudioSource& s = t.AddSource(ClipOfLength(2.0f), /*loop=*/false);
    s.Play();
    t.Simulate(0.4f, kFrame);
    s.Pause();
    // A paused source reports isPlaying as false, so code that has to tell paused from stopped
    // must ask isPaused.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    t.Simulate(1.0f, kFrame);
    EXPECT_NEAR(s.time(), 0.4f, 0.03f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // The second spent paused does not count: 0.4 s before it and 0.2 s after it give 0.6 s.
    t.Simulate(0.2f, kFrame);
    EXPECT_NEAR(s.time(), 0.6f, 0.03f);
}

TEST(AudioSource, ManyOneShotsReplaceTheOldestInsteadOfPilingUp) {
    AudioWorld t;
    AudioSource& s = t.AddSource(nullptr, false);
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) {
        // The clips last 10 s so that none ends by itself during the loop, and a drop in the
        // number playing can come only from the limit. One-shots carry their own clip, so the
        // source needs none.
        s.PlayOneShot(ClipOfLength(10.0f));
        t.Step();
    }
    EXPECT_EQ(s.playingOneShots(), AudioSource::kMaxOneShots);
    // oneShotCount counts every one-shot started, including the three that were replaced, while
    // playingOneShots stops at the limit.
    EXPECT_EQ(s.oneShotCount(), AudioSource::kMaxOneShots + 3);
}

TEST(AudioSource, PlayOnAnInactiveSourceOrWithoutAClipIsLoggedOnceAndIgnored) {
    AudioWorld t;
    AudioSource& s = t.AddSource(nullptr, false);
    s.Play();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    // Two calls give one warning, so a Play repeated each frame does not flood the log.
    EXPECT_EQ(t.log().Count(LogLevel::Warning), 1) << t.Problems();
    EXPECT_TRUE(t.log().Contains("without a clip"));

    AudioSource& hidden = t.AddSource(ClipOfLength(1.0f), false, false, "hidden");
    hidden.gameObject().SetActive(false);
    hidden.Play();
    hidden.PlayOneShot(ClipOfLength(1.0f));
    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_TRUE(t.log().Contains("\"hidden\": Play ignored"));
}

TEST(AudioSource, SetTimeMovesThePlayPosition) {
    AudioWorld t;
    AudioSource& s = t.AddSource(ClipOfLength(2.0f), /*loop=*/false);
    // A position set while nothing plays is dropped and not kept for the next Play.
    s.SetTime(1.0f);
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "nothing plays: nothing to move";
    s.Play();
    s.SetTime(1.5f);
    EXPECT_NEAR(s.time(), 1.5f, 1e-4f);
    // 1.5 s plus 0.6 s passes the 2 s length, so the clip ends early because of the jump.
    t.Simulate(0.6f, kFrame);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace ks::test
