// Writes the bike's clips as WAV files so that a person can listen to them, and checks that what
// was written reads back.
//
//   KICKSTAND_SOUNDS_DIR=/tmp/bike-sounds build/dev/tests/bike_tests --gtest_filter='BikeSoundFiles.*'
//
// leaves in that folder each clip as it is, the loops at the ends of their pitch range, and
// "ride.wav": a start, a climb through the gears to full revs, a skid and a roll back to idle,
// mixed the way the bike's engine sound plays them. Without the variable a temporary folder is used.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/wav_file.h"
#include "sound_checks.h"
#include "support/test_world.h"

namespace ks::bike {
namespace {

namespace fs = std::filesystem;

std::string FileName(const std::string& clipName) {
    std::string name = clipName;
    std::replace(name.begin(), name.end(), ' ', '-');
    return name + ".wav";
}

// Adds `clip` at `pitch` and `volume` from `start` (s) into the mix, for `seconds` (a loop) or to its end.
void AddVoice(std::vector<float>& mix, const AudioClip& clip, double start, double seconds, bool loop,
              const std::function<float(double)>& pitch, const std::function<float(double)>& volume) {
    const int rate = clip.frequency();
    const std::span<const float> s = clip.samples();
    const double n = static_cast<double>(s.size());
    double at = 0.0;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto last = std::min(mix.size(), static_cast<std::size_t>((start + seconds) * rate));
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate;
        const float p = pitch(t);
        if (!(p > 0.0f)) continue;  // pitch 0 holds the voice, silent
        if (!loop && at >= n - 1.0) break;
        const auto k = static_cast<std::size_t>(at);
        const double frac = at - static_cast<double>(k);
        mix[i] += volume(t) * static_cast<float>((1.0 - frac) * s[k] + frac * s[(k + 1) % s.size()]);
        at += p;
        if (loop && at >= n) at -= n;
    }
}

// A ride: revving ratio r over time, the idle and high loops cross-faded by it, gear clicks and
// one skid, under the game's master volume.
AudioClipPtr Ride(const BikeSounds& sounds) {
    const int rate = sounds.idle->frequency();
    constexpr double kLength = 10.0;
    std::vector<float> mix(static_cast<std::size_t>(kLength * rate));
    // Up through three gears (each change drops the revs), then off the throttle.
    auto r = [](double t) -> float {
        auto ramp = [](double t0, double t1, double from, double to, double t) {
            return from + (to - from) * std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
        };
        if (t < 2.0) return 0.0f;
        if (t < 3.5) return static_cast<float>(ramp(2.0, 3.5, 0.0, 0.8, t));
        if (t < 5.0) return static_cast<float>(ramp(3.5, 5.0, 0.5, 0.9, t));
        if (t < 6.5) return static_cast<float>(ramp(5.0, 6.5, 0.6, 1.0, t));
        return static_cast<float>(ramp(6.5, 9.0, 1.0, 0.0, t));
    };
    auto enginePitch = [&](double t) { return r(t) + 1.0f; };
    auto engineVolume = [&](double t) { return 1.0f - r(t); };
    AddVoice(mix, *sounds.startUp, 0.0, kLength, false, enginePitch, engineVolume);
    AddVoice(mix, *sounds.idle, 1.0, kLength, true, enginePitch, engineVolume);
    AddVoice(mix, *sounds.highRevs, 1.0, kLength, true, r, r);
    for (double change : {3.5, 5.0})
        AddVoice(mix, *sounds.gearClick, change, 1.0, false, enginePitch, engineVolume);
    AddVoice(
        mix, *sounds.skid, 7.0, 1.2, false, [](double) { return 1.0f; }, [](double) { return 1.0f; });
    synth::ApplyGain(mix, 0.8f);  // the game's master volume with sound on
    // Layered sounds can pass full scale, where the device's limiter steps in; the file has none.
    if (synth::Peak(mix) > 0.95f) synth::Normalize(mix, 0.95f);
    return AudioClip::Create("ride", std::move(mix), 1, rate);
}

TEST(BikeSoundFiles, EveryClipIsWrittenAsAWavFileThatReadsBack) {
    test::TestWorld scratch;
    const char* chosen = std::getenv("KICKSTAND_SOUNDS_DIR");
    const fs::path folder = chosen && *chosen ? fs::path(chosen) : scratch.dataDir() / "bike-sounds";
    fs::create_directories(folder);

    const BikeSounds& sounds = SharedBikeSounds();
    std::vector<AudioClipPtr> clips = {sounds.startUp, sounds.idle, sounds.highRevs, sounds.gearClick,
                                       sounds.skid};
    // The loops at the ends of the range they are played over.
    auto pitched = [](const AudioClipPtr& clip, float pitch, const char* name) {
        return AudioClip::Create(name, test::PlayAtPitch(*clip, pitch, 3.0, true), 1, clip->frequency());
    };
    clips.push_back(pitched(sounds.idle, 2.0f, "idle at pitch 2"));
    clips.push_back(pitched(sounds.highRevs, 0.3f, "high revs at pitch 0.3"));
    clips.push_back(pitched(sounds.idle, 1.5f, "idle at pitch 1.5"));
    clips.push_back(pitched(sounds.highRevs, 0.5f, "high revs at pitch 0.5"));
    clips.push_back(Ride(sounds));

    for (const AudioClipPtr& clip : clips) {
        SCOPED_TRACE(clip->name());
        const fs::path path = folder / FileName(clip->name());
        ASSERT_TRUE(WriteWav(*clip, path));
        const WavReadResult back = ReadWav(path);
        ASSERT_TRUE(back.clip) << back.error;
        EXPECT_EQ(back.clip->frames(), clip->frames());
        EXPECT_EQ(back.clip->frequency(), clip->frequency());
        float worst = 0.0f;
        for (std::size_t i = 0; i < clip->samples().size(); ++i)
            worst = std::max(worst, std::abs(back.clip->samples()[i] - clip->samples()[i]));
        EXPECT_LT(worst, 1.0f / 16000.0f) << "16-bit: nothing clipped on the way";
    }
    if (chosen && *chosen) std::printf("bike sounds written to %s\n", folder.string().c_str());
}

}  // namespace
}  // namespace ks::bike
