// Listening to a ride: the engine sound of a scripted ride (start-up, idle, full throttle through
// the gears, braking) rendered through OpenAL Soft's loopback device and measured: heard, never
// clipping, and firing faster as the revs rise. Set KICKSTAND_LISTEN_WAV to a path to keep the
// ride as a WAV file for people to hear. Skipped where OpenAL has no loopback device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/sound_checks.h"
#include "engine/audio/signal_analysis.h"
#include "engine/audio/wav_file.h"
#include "rider/sound/engine_sound_mix.h"
#include "sounded_bike.h"

namespace kickstand::test {
namespace {

struct RideRecording {
    int rate = 0;
    std::vector<float> left;  // mono: both channels carry the same 2D sound
    std::vector<float> revs;  // revving ratio per 0.02 s frame
};

RideRecording RecordRide() {
    RideRecording rec;
    const ks::bike::BikeSounds& real = ks::bike::SharedBikeSounds();
    SoundedBike<MySounds_Bike1> t(/*stillBike=*/false, ks::AudioBackend::Loopback,
                                  {real.startUp, real.idle, real.highRevs, real.gearClick, real.skid});
    ks::AudioSystem& audio = t.ride().tw.world().System<ks::AudioSystem>();
    if (audio.backend() != ks::AudioBackend::Loopback) return rec;
    rec.rate = audio.loopbackRate();
    std::vector<float> frame(static_cast<std::size_t>(rec.rate / 50) * 2);
    auto run = [&](float seconds) {
        for (float s = 0.0f; s < seconds; s += 0.02f) {
            t.Frame();
            audio.RenderLoopback(frame);
            for (std::size_t i = 0; i < frame.size(); i += 2) rec.left.push_back(frame[i]);
            rec.revs.push_back(RevvingRatio(t.published().EngineRPM, t.bike().MaxEngineRPM));
        }
    };
    t.hub().ESPMode = true;
    run(2.0f);  // start-up, then idle
    t.hub().Vertical = 0.9f;
    run(8.0f);  // the ordinary throttle, through the gears
    t.hub().Vertical = -1.0f;
    run(3.0f);  // hard on the front brake
    return rec;
}

/// The engine's firing period (s) in 0.2 s of sound from this frame on.
double FiringPeriod(const RideRecording& rec, std::size_t frame) {
    const std::size_t perFrame = static_cast<std::size_t>(rec.rate / 50);
    const std::span<const float> all(rec.left);
    return ks::test::RepeatPeriod(all.subspan(frame * perFrame, perFrame * 10), rec.rate, 0.008, 0.06);
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

TEST(EngineSoundListening, AScriptedRideIsHeardNeverClipsAndFiresFasterWithTheRevs) {
    const RideRecording rec = RecordRide();
    if (rec.rate == 0) GTEST_SKIP() << "no loopback device";
    if (const char* path = std::getenv("KICKSTAND_LISTEN_WAV")) {
        const ks::AudioClipPtr ride = ks::AudioClip::Create("ride", rec.left, 1, rec.rate);
        EXPECT_TRUE(ks::WriteWav(*ride, path));
    }
    const std::span<const float> all(rec.left);
    float peak = 0.0f;
    for (float v : all) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 1.0f) << "the loudest moment clips";
    EXPECT_GT(peak, 0.3f);
    const int r = rec.rate;
    EXPECT_GT(ks::test::Rms(ks::test::Window(all, r, 0.1, 0.9)), 0.05) << "the start-up is heard";
    EXPECT_GT(ks::test::Rms(ks::test::Window(all, r, 1.3, 2.0)), 0.05) << "the idle loop is heard";
    EXPECT_GT(ks::test::Rms(ks::test::Window(all, r, 3.0, 10.0)), 0.05) << "the ride is heard";

    // The firing period at low and at high revs, each the median over the throttle phase's moments
    // with 0.2 s of steady revs in that band. Low starts at 0.3: below it the engine's cycle (two
    // firings) is longer than the 60 ms the measure looks at.
    std::vector<double> lows, highs;
    std::string seen;
    for (std::size_t f = 100; f + 10 < 500; ++f) {
        const auto [lo, hi] = std::minmax_element(rec.revs.begin() + f, rec.revs.begin() + f + 10);
        if (f % 10 == 0) seen += std::to_string(rec.revs[f]).substr(0, 4) + " ";
        if (*hi - *lo > 0.1f) continue;
        if (*lo >= 0.3f && *hi < 0.45f) lows.push_back(FiringPeriod(rec, f));
        if (*lo > 0.75f) highs.push_back(FiringPeriod(rec, f));
    }
    ASSERT_GE(lows.size(), 3u) << "the ride should hold low revs for a moment: " << seen;
    ASSERT_GE(highs.size(), 3u) << "the ride should hold high revs for a moment: " << seen;
    const double lowPeriod = Median(lows), highPeriod = Median(highs);
    SCOPED_TRACE(::testing::Message()
                 << "revs 0.3-0.45 fire every " << lowPeriod << " s (" << lows.size()
                 << " moments); revs over 0.75 every " << highPeriod << " s (" << highs.size() << ")");
    ASSERT_GT(lowPeriod, 0.0);
    ASSERT_GT(highPeriod, 0.0);
    EXPECT_LT(highPeriod, lowPeriod * 0.8) << "higher revs, faster firing";
    if (std::getenv("KICKSTAND_LISTEN_WAV"))
        std::printf("peak %.3f; low revs every %.4f s, high revs every %.4f s\n", peak, lowPeriod,
                    highPeriod);
}

}  // namespace
}  // namespace kickstand::test
