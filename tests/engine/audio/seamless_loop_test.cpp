// Loops that loop without clicks: the jump from a loop's end back to its start is no larger than
// the jumps inside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/demo_clips.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/seamless_loop.h"
#include "signal_analysis.h"

namespace ks::synth {
namespace {

TEST(WholePeriods, FitsAWholeNumberOfPeriodsNearTheAskedLength) {
    struct Case {
        float hz;
        float seconds;
        int rate;
    };
    for (const Case& c : {Case{440.0f, 1.0f, 44100}, Case{55.3f, 0.5f, 48000}, Case{1234.5f, 0.1f, 22050},
                          Case{3.0f, 0.01f, 8000}}) {
        SCOPED_TRACE(c.hz);
        const LoopLength fit = WholePeriods(c.hz, c.seconds, c.rate);
        ASSERT_GE(fit.periods, 1);
        EXPECT_NEAR(static_cast<double>(fit.frames) * fit.frequencyHz / c.rate, fit.periods, 1e-3);
        EXPECT_NEAR(fit.frequencyHz, c.hz, c.hz * 0.01f + 0.5f / c.seconds) << "only nudged";
    }
}

std::vector<float> ClipSamples(const AudioClipPtr& clip) {
    return {clip->samples().begin(), clip->samples().end()};
}

struct LoopCase {
    const char* why;
    std::vector<float> loop;
    bool seamless;
};

TEST(SeamlessLoops, JumpAtTheSeamIsNoLargerThanInsideTheLoop) {
    // A 440 Hz sine cut at a length that is not whole periods: the seam clicks (shows the check bites).
    std::vector<float> cut = Tone(Waveform::Sine, 440.0f, 0.1013f, 44100, 0.5f);
    // Noise low-passed twice: slow and smooth inside, so a raw cut lands two unrelated levels side by side.
    WhiteNoise white(5);
    std::vector<float> rumble(44100);
    float smooth = 0.0f;
    float smoother = 0.0f;
    for (float& v : rumble) {
        smooth += 0.01f * (white.Next() - smooth);
        v = smoother += 0.01f * (smooth - smoother);
    }
    const LoopCase cases[] = {
        {"sine of whole periods", ClipSamples(MakeToneLoop(Waveform::Sine, 440.0f, 0.5f)), true},
        {"triangle of whole periods", ClipSamples(MakeToneLoop(Waveform::Triangle, 97.0f, 0.5f)), true},
        {"band-limited saw of whole periods", ClipSamples(MakeToneLoop(Waveform::Saw, 110.0f, 0.5f)), true},
        {"engine loop", ClipSamples(MakeEngineLoop(50.0f, 1.0f)), true},
        {"engine loop, other firing rate", ClipSamples(MakeEngineLoop(73.3f, 0.7f)), true},
        {"noise loop, crossfaded", ClipSamples(MakeNoiseLoop()), true},
        {"low-passed noise, crossfaded", CrossfadeLoop(rumble, 2000), true},
        {"low-passed noise cut raw clicks", rumble, false},
        {"sine cut mid-period clicks", cut, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_GT(c.loop.size(), 100u);
        const float seam = SeamJump(c.loop);
        const float inside = LargestStep(c.loop);
        if (c.seamless)
            EXPECT_LE(seam, inside * 1.05f) << "seam " << seam << ", largest step inside " << inside;
        else
            EXPECT_GT(seam, inside * 2.0f) << "seam " << seam << ", largest step inside " << inside;
    }
}

TEST(SeamlessLoops, StartingAtAQuietZeroCrossingKeepsTheLoopWholeAndSeamless) {
    // Bursts of a 300 Hz tone with quiet gaps, rotated to start in the middle of a burst.
    constexpr int kRate = 8000;
    const LoopLength fit = WholePeriods(300.0f, 0.5f, kRate);
    std::vector<float> loop(fit.frames);
    Oscillator tone(Waveform::Sine, fit.frequencyHz, kRate);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double burst =
            std::sin(3.14159265 * 5.0 * static_cast<double>(i) / static_cast<double>(loop.size()));
        loop[i] = static_cast<float>(0.05 + 0.95 * burst * burst) * tone.Next();
    }
    std::rotate(loop.begin(), loop.begin() + 200, loop.end());
    const std::vector<float> before = loop;

    StartAtQuietZeroCrossing(loop, kRate);
    EXPECT_LT(std::abs(loop.front()), 0.02f) << "starts at a crossing";
    EXPECT_LT(ks::test::Rms(std::span<const float>(loop).first(80)), 0.1) << "in a quiet gap";
    EXPECT_LE(SeamJump(loop), LargestStep(loop) * 1.05f);
    // Only turned round: the same samples in the same cyclic order.
    ASSERT_EQ(loop.size(), before.size());
    const auto at = std::search(before.begin(), before.end(), loop.begin(), loop.begin() + 50);
    ASSERT_NE(at, before.end());
    const std::size_t shift = static_cast<std::size_t>(at - before.begin());
    for (std::size_t i = 0; i < loop.size(); ++i) ASSERT_EQ(loop[i], before[(i + shift) % before.size()]);
}

TEST(SeamlessLoops, CrossfadeKeepsTheLoudnessOfNoise) {
    // White noise: a window of 4800 samples measures its level within about 1 %, so the 18 % dip a
    // linear crossfade of unrelated signals makes in its middle stands out.
    WhiteNoise white(9);
    std::vector<float> raw(48000);
    for (float& v : raw) v = white.Next();
    const std::vector<float> loop = CrossfadeLoop(raw, 4800);
    ASSERT_EQ(loop.size(), raw.size() - 4800);
    const std::span<const float> all(loop);
    const double rest = ks::test::Rms(all.subspan(4800));
    const double seamMiddle = ks::test::Rms(all.subspan(1200, 2400));
    EXPECT_NEAR(seamMiddle / rest, 1.0, 0.05) << "equal-power: no dip at the seam";
}

TEST(DemoClips, AreShortOrLoopableAndNeverClip) {
    const AudioClipPtr clips[] = {MakeClick(), MakeBeep(), MakeEngineLoop(), MakeNoiseLoop(),
                                  MakeToneLoop(Waveform::Square, 220.0f)};
    for (const AudioClipPtr& clip : clips) {
        SCOPED_TRACE(clip->name());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.005f);
        EXPECT_LE(clip->length(), 1.1f);
        float peak = 0.0f;
        for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.1f) << "audible";
    }
    EXPECT_LT(MakeClick()->length(), 0.05f);
    const AudioClipPtr beep = MakeBeep(880.0f, 0.15f);
    EXPECT_LT(std::abs(beep->samples().front()), 0.01f) << "starts without a click";
    EXPECT_LT(std::abs(beep->samples().back()), 0.01f) << "and ends without one";
}

}  // namespace
}  // namespace ks::synth
