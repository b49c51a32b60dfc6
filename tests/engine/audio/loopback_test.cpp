// What the OpenAL path really renders, through OpenAL Soft's loopback device (render into memory).
// Skipped where OpenAL has no ALC_SOFT_loopback.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/synth/demo_clips.h"
#include "signal_analysis.h"
#include "silent_audio.h"

namespace ks::test {
namespace {

// Plays sources through the audio system, renders the mix into memory and measures it by RMS level
// or by amplitude at one frequency. Render runs a world frame before it pulls samples, because
// source fields such as pitch and mute take effect in that frame. Most tests therefore call Play,
// throw away a short first block while gains ramp, and judge the second block.
constexpr int kRate = 48000;

class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the rate check is
        // reached only with a loopback device.
        if (t.audio().backend() != AudioBackend::Loopback)
            GTEST_SKIP() << "no loopback device: " << t.Problems();
        // Buffer lengths and frequency measurements below assume kRate; at another device rate a
        // 440 Hz tone would be read as a different frequency.
        ASSERT_EQ(t.audio().loopbackRate(), kRate);
    }
    /// A 440 Hz sine loop on an object at this place.
    AudioSource& Tone(float frequencyHz = 440.0f, Vector3 position = {}) {
        AudioSource& s =
            t.AddSource(synth::MakeToneLoop(synth::Waveform::Sine, frequencyHz, 1.0f, 0.5f, kRate),
                        /*loop=*/true);
        s.transform().SetPosition(position);
        return s;
    }
    /// Runs a frame (the system applies the fields) and renders `seconds` of stereo.
    std::vector<float> Render(float seconds = 0.2f) {
        t.Step();
        // Two floats a frame, left first: 0.2 s gives 9600 frames, 19200 floats. They start at
        // 1.0, so a render that wrote nothing would measure as loud and could not pass for
        // silence.
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2, 1.0f);
        EXPECT_TRUE(t.audio().RenderLoopback(out));
        return out;
    }
    AudioWorld t{AudioBackend::Loopback};
};

TEST_F(Loopback, A440HzToneHasItsEnergyAt440Hz) {
    AudioSource& s = Tone(440.0f);
    s.Play();
    Render(0.05f);  // past the start-up ramp
    // 9600 frames put DFT bins 5 Hz apart. 440 Hz and the frequencies below are whole multiples of
    // that, at least 8 bins apart, so the window leaks next to nothing of the tone into them.
    const std::vector<float> left = Channel(Render(0.2f), 0);
    const double at440 = AmplitudeAt(left, 440.0, kRate);
    EXPECT_GT(at440, 0.1);
    for (double other : {220.0, 330.0, 400.0, 480.0, 880.0, 1320.0}) {
        SCOPED_TRACE(other);
        EXPECT_LT(AmplitudeAt(left, other, kRate), at440 * 0.01);
    }
}

TEST_F(Loopback, PitchTwoMovesTheToneAnOctaveUp) {
    AudioSource& s = Tone(440.0f);
    s.pitch = 2.0f;
    s.Play();
    Render(0.05f);
    const std::vector<float> left = Channel(Render(0.2f), 0);
    EXPECT_GT(AmplitudeAt(left, 880.0, kRate), 0.1);
    // The old frequency must be gone as well: the tone moves, it is not doubled.
    EXPECT_LT(AmplitudeAt(left, 440.0, kRate), 0.01);
}

struct SilenceCase {
    const char* why;
    float masterVolume;
    float pitch;
    bool mute;
    bool pause;
    bool applicationPaused;
    bool silent;
};

TEST_F(Loopback, MasterVolumeZeroMuteAndPitchZeroRenderSilence) {
    const SilenceCase cases[] = {
        {"full volume: heard (shows the check can fail)", 1.0f, 1.0f, false, false, false, false},
        {"master volume 0", 0.0f, 1.0f, false, false, false, true},
        {"master volume 0.8 is still heard", 0.8f, 1.0f, false, false, false, false},
        {"muted source", 1.0f, 1.0f, true, false, false, true},
        {"pitch 0", 1.0f, 0.0f, false, false, false, true},
        {"paused", 1.0f, 1.0f, false, true, false, true},
        {"the application paused", 1.0f, 1.0f, false, false, true, true},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.why);
        AudioSource& s = Tone();
        // The volume is static and outlives the source, so it is put back to 1 at the end of each
        // case.
        AudioListener::SetVolume(c.masterVolume);
        s.pitch = c.pitch;
        s.mute = c.mute;
        s.Play();
        if (c.pause) s.Pause();
        t.world().SetApplicationPaused(c.applicationPaused);
        Render(0.05f);  // gain changes ramp in over a few milliseconds
        const double level = Rms(Render(0.1f));
        if (c.silent)
            EXPECT_LT(level, 1e-5);
        else
            EXPECT_GT(level, 0.05);
        // Mute, zero pitch, zero volume and an application pause leave the source playing; only
        // the case that calls Pause is exempt.
        EXPECT_TRUE(c.pause || s.isPlaying()) << "silent is not stopped";
        AudioListener::SetVolume(1.0f);
        s.Stop();
        t.world().SetApplicationPaused(false);
    }
    EXPECT_EQ(t.Problems(), "");
}

TEST_F(Loopback, StoppedAndEndedSoundsRenderSilence) {
    AudioSource& s = Tone();
    s.Play();
    Render(0.05f);
    s.Stop();
    EXPECT_LT(Rms(Render(0.1f)), 1e-5);

    AudioSource& once = t.AddSource(synth::MakeBeep(660.0f, 0.1f, kRate), /*loop=*/false);
    once.Play();
    EXPECT_GT(Rms(Render(0.05f)), 0.01);
    Render(0.1f);
    // The 0.1 s beep runs out during the second render, 0.15 s in total. Render steps before it
    // renders, so this is the first frame that can notice the end.
    t.Step();
    EXPECT_FALSE(once.isPlaying());
    EXPECT_LT(Rms(Render(0.1f)), 1e-5);
}

struct PlaceCase {
    const char* why;
    Vector3 source;
    float listenerYaw;  // degrees about y
    bool louderOnTheRight;
};

// At yaw 0 the listener looks along +z with +x on its right. Yaw 90 turns it to look along +x,
// which puts (0, 0, 3) on its left and (0, 0, -3) on its right. If yaw were ignored, both would
// sound equally loud in each ear and miss the factor of 2.
TEST_F(Loopback, ThreeDSoundsArePannedFromTheListenersPose) {
    const PlaceCase cases[] = {
        {"on the right", {3, 0, 0}, 0.0f, true},
        {"on the left", {-3, 0, 0}, 0.0f, false},
        {"ahead, listener turned right: now on the left", {0, 0, 3}, 90.0f, false},
        {"behind, listener turned right: now on the right", {0, 0, -3}, 90.0f, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.why);
        t.Build([&](World& w) {
            GameObject& ears = w.CreateObject("ears");
            ears.AddComponent<AudioListener>();
            ears.transform().SetEulerAngles({0, c.listenerYaw, 0});
        });
        AudioSource* s = nullptr;
        {
            // Added to the same scene as the listener.
            GameObject& speaker = t.world().CreateObject("speaker");
            s = &speaker.AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = synth::MakeToneLoop(synth::Waveform::Sine, 440.0f, 1.0f, 0.5f, kRate);
            s->loop = true;
            s->spatialBlend = 1.0f;
            speaker.transform().SetPosition(c.source);
        }
        s->Play();
        Render(0.05f);
        const std::vector<float> out = Render(0.1f);
        const double left = Rms(Channel(out, 0)), right = Rms(Channel(out, 1));
        if (c.louderOnTheRight)
            EXPECT_GT(right, 2.0 * left);
        else
            EXPECT_GT(left, 2.0 * right);
    }
}

TEST_F(Loopback, ThreeDSoundsFallOffWithDistanceAndTwoDSoundsDoNot) {
    auto levelAt = [&](float distance, float blend) {
        // The source moves along z only, so its direction stays the same and the ratio of two
        // levels shows distance alone.
        AudioSource& s = Tone(440.0f, {0, 0, distance});
        s.spatialBlend = blend;
        s.Play();
        Render(0.05f);
        return Rms(Render(0.1f));
    };
    const double near3d = levelAt(1.0f, 1.0f), far3d = levelAt(10.0f, 1.0f);
    // The gain is 1/1 at 1 m and 1/10 at 10 m, hence a ratio of 0.1.
    EXPECT_NEAR(far3d / near3d, 0.1, 0.02) << "inverse distance beyond minDistance = 1 m";
    const double near2d = levelAt(1.0f, 0.0f), far2d = levelAt(10.0f, 0.0f);
    EXPECT_NEAR(far2d / near2d, 1.0, 0.02);
}

}  // namespace
}  // namespace ks::test
