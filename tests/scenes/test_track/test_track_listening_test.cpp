// Listening to the TestTrack: ten seconds of a scripted ride (start-up and idle, full throttle up
// the straight, a rear-brake slide, rolling to a stop) rendered through OpenAL Soft's loopback
// device and measured phase by phase: heard and never clipping. Set KICKSTAND_LISTEN_WAV to a path to keep
// the ride as a WAV file. Skipped where OpenAL has no loopback device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "bike/sound/sound_checks.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/signal_analysis.h"
#include "engine/audio/wav_file.h"
#include "track_ride.h"

namespace kickstand {
namespace {

using test::TrackRide;

struct Phase {
    const char* what;
    double from, to;  // s
};

TEST(TestTrackListening, AScriptedRideIsHeardPhaseByPhaseAndNeverClips) {
    TrackRide ride({}, [](ks::test::TestWorld& tw) {
        ks::AudioSettings settings;
        settings.backend = ks::AudioBackend::Loopback;
        tw.world().AddSystem<ks::AudioSystem>(settings);
    });
    ks::AudioSystem& audio = ride.tw.world().System<ks::AudioSystem>();
    if (audio.backend() != ks::AudioBackend::Loopback) GTEST_SKIP() << "no loopback device";
    const int rate = audio.loopbackRate();
    std::vector<float> frame(static_cast<std::size_t>(rate / 50) * 2), left;
    auto listen = [&](float seconds) {
        for (float s = 0.0f; s < seconds; s += 0.02f) {
            ride.tw.Step();
            audio.RenderLoopback(frame);
            for (std::size_t i = 0; i < frame.size(); i += 2) left.push_back(frame[i]);
        }
    };
    listen(2.0f);
    ride.Hold("Up");
    listen(5.0f);
    ride.LetGo("Up");
    ride.Hold("X");
    listen(1.5f);
    ride.LetGo("X");
    listen(1.5f);
    if (const char* path = std::getenv("KICKSTAND_LISTEN_WAV")) {
        EXPECT_TRUE(ks::WriteWav(*ks::AudioClip::Create("test track ride", left, 1, rate), path));
    }

    const std::span<const float> all(left);
    const Phase phases[] = {{"start-up", 0.1, 1.0},
                            {"idle", 1.3, 2.0},
                            {"throttle", 2.5, 7.0},
                            {"rear slide", 7.0, 8.5},
                            {"rolling", 8.6, 10.0}};
    std::printf("TestTrack ride, %d Hz:", rate);
    std::vector<double> rms;
    for (const Phase& p : phases) {
        const std::span<const float> w = ks::test::Window(all, rate, p.from, p.to);
        float peak = 0.0f;
        for (float v : w) peak = std::max(peak, std::abs(v));
        rms.push_back(ks::test::Rms(w));
        std::printf(" %s rms %.3f peak %.3f;", p.what, rms.back(), peak);
        EXPECT_LT(peak, 1.0f) << p.what << " clips";
        EXPECT_GT(rms.back(), 0.03) << p.what << " is not heard";
    }
    std::printf("\n");
    EXPECT_EQ(ride.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
