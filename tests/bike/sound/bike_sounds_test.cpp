// The motorbike's synthesised clips: loops that loop without a click, sane levels and lengths,
// and an engine that sounds like one engine across the pitches it is played at.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "engine/audio/signal_analysis.h"
#include "engine/core/log.h"
#include "sound_checks.h"

namespace ks::bike {
namespace {

using test::Band;
using test::Rms;
using test::Samples;
using test::Window;

const BikeSounds& Sounds() {
    return SharedBikeSounds();
}

TEST(BikeSounds, LoopsRunFromTheirEndIntoTheirStartAsSmoothlyAsAnywhereInside) {
    // At the game's rate and at the other rates devices run at.
    std::vector<AudioClipPtr> loops = {Sounds().idle, Sounds().highRevs, Sounds().skid};
    for (int rate : {48000, 22050}) {
        loops.push_back(MakeIdleLoop(rate));
        loops.push_back(MakeHighRevLoop(rate));
        loops.push_back(MakeSkid(rate));
    }
    for (const AudioClipPtr& clip : loops) {
        SCOPED_TRACE(clip->name() + " at " + std::to_string(clip->frequency()) + " Hz");
        const std::vector<float> s = Samples(clip);
        ASSERT_GT(s.size(), 1000u);
        const float step = synth::LargestStep(s);
        EXPECT_LE(synth::SeamJump(s), step * 1.05f) << "no jump at the wrap";
        EXPECT_LE(test::SeamBend(s), test::LargestBend(s, false) * 1.05f) << "no kink at the wrap";
        EXPECT_LT(std::abs(s.front()), 0.02f) << "starts near zero: Play from the start does not click";
        double mean = 0.0;
        for (float v : s) mean += v;
        EXPECT_LT(std::abs(mean / static_cast<double>(s.size())), 0.005)
            << "no offset to thump on start and stop";
    }
}

TEST(BikeSounds, LevelsAreLoudWithoutClipping) {
    struct Case {
        AudioClipPtr clip;
        double minRms;  // over the whole clip
    };
    const Case cases[] = {
        {Sounds().startUp, 0.08},   {Sounds().idle, 0.08}, {Sounds().highRevs, 0.15},
        {Sounds().gearClick, 0.05}, {Sounds().skid, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name());
        EXPECT_EQ(c.clip->channels(), 1);
        float peak = 0.0f;
        for (float v : c.clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 0.9f) << "headroom: interpolation and layering do not clip";
        EXPECT_GE(peak, 0.4f) << "uses the range";
        EXPECT_GE(Rms(c.clip->samples()), c.minRms) << "not near silence";
    }
}

TEST(BikeSounds, LengthsSuitHowTheyArePlayed) {
    struct Case {
        AudioClipPtr clip;
        float min, max;  // s
        const char* why;
    };
    const Case cases[] = {
        {Sounds().startUp, 1.1f, 2.0f, "outlasts the second before the idle loop comes in"},
        {Sounds().idle, 1.0f, 2.5f, "long enough that its firings do not audibly repeat"},
        {Sounds().highRevs, 0.7f, 2.0f, "the same"},
        {Sounds().gearClick, 0.03f, 0.15f, "a click, not a clatter: gear changes come fast"},
        {Sounds().skid, 1.0f, 2.5f, "a short slide is heard whole; a long one restarts it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_GE(c.clip->length(), c.min) << c.clip->name();
        EXPECT_LE(c.clip->length(), c.max) << c.clip->name();
    }
}

TEST(BikeSounds, OneShotsStartAndEndInSilence) {
    for (const AudioClipPtr& clip : {Sounds().startUp, Sounds().gearClick}) {
        SCOPED_TRACE(clip->name());
        EXPECT_LT(std::abs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
    }
}

TEST(BikeSounds, AtTheMiddleOfTheCrossFadeBothLoopsAreOneEngineAtOneSpeed) {
    // Half way to the maximum revs the idle loop plays at pitch 1.5 and the high loop at 0.5,
    // both half loud: their beats must coincide, or two engines are heard.
    const int rate = Sounds().idle->frequency();
    const double idleCycle = test::RepeatPeriod(Sounds().idle->samples(), rate, 0.02, 0.2);
    const double highCycle = test::RepeatPeriod(Sounds().highRevs->samples(), rate, 0.01, 0.2);
    ASSERT_GT(idleCycle, 0.0);
    ASSERT_GT(highCycle, 0.0);
    EXPECT_NEAR((idleCycle / 1.5) / (highCycle / 0.5), 1.0, 0.03)
        << "idle cycle " << idleCycle << " s, high-revs cycle " << highCycle << " s";
    // Tick-over of a four-stroke (a cycle is two turns): 900 … 2,000 rev/min.
    EXPECT_GT(idleCycle, 120.0 / 2000.0);
    EXPECT_LT(idleCycle, 120.0 / 900.0);
    // And the two are about as loud, so the cross-fade neither dips nor swells.
    EXPECT_NEAR(20.0 * std::log10(Rms(Sounds().highRevs->samples()) / Rms(Sounds().idle->samples())), 0.0,
                4.0);
}

TEST(BikeSounds, EngineLoopsHoldWholeCyclesSoTheBeatDoesNotStumbleAtTheWrap) {
    // A render that wraps round never clicks, so a loop a little longer than whole cycles would
    // pass the seam checks and still limp once a loop: the beat must fit.
    for (const AudioClipPtr& clip : {Sounds().idle, Sounds().highRevs}) {
        SCOPED_TRACE(clip->name());
        const double cycle = test::RepeatPeriod(clip->samples(), clip->frequency(), 0.01, 0.2);
        ASSERT_GT(cycle, 0.0);
        const double cycles = clip->length() / cycle;
        EXPECT_NEAR(cycles, std::round(cycles), 0.05) << cycles << " cycles";
    }
}

TEST(BikeSounds, IdleThumpsBetweenQuieterGaps) {
    // A tick-over is a beat, not a drone: the loudness swings within each cycle.
    const std::vector<float> s = Samples(Sounds().idle);
    const int rate = Sounds().idle->frequency();
    std::vector<double> windows;
    for (double t = 0.0; t + 0.005 < Sounds().idle->length(); t += 0.005)
        windows.push_back(Rms(Window(s, rate, t, t + 0.005)));
    std::sort(windows.begin(), windows.end());
    const double loud = windows[windows.size() * 9 / 10];
    const double quiet = windows[windows.size() / 10];
    EXPECT_GT(loud, 4.0 * quiet);
}

TEST(BikeSounds, StartUpWhirrsThenCatchesAndIsStillRunningWhenTheIdleLoopComesIn) {
    const std::vector<float> s = Samples(Sounds().startUp);
    const int rate = Sounds().startUp->frequency();
    // The starter's whine sits well above the exhaust's thump; the running engine is the thump.
    auto lowShare = [&](double from, double to) {
        const std::vector<float> low = Band(s, 20.0f, 110.0f, rate);
        return Rms(Window(low, rate, from, to)) / Rms(Window(s, rate, from, to));
    };
    const double whirr = lowShare(0.1, 0.5);
    const double running = lowShare(0.75, 1.0);
    EXPECT_LT(whirr, 0.3) << "cranking: a whirr, no thump yet";
    EXPECT_GT(running, 0.5) << "caught: the exhaust thumps";
    EXPECT_GT(Rms(Window(s, rate, 0.1, 0.5)), 0.03) << "the whirr is heard";
    EXPECT_GT(Rms(Window(s, rate, 0.95, 1.05)), 0.05) << "no gap before the idle loop";
}

TEST(BikeSounds, SkidIsASquealOverScrubNotPlainHiss) {
    const std::vector<float> s = Samples(Sounds().skid);
    const int rate = Sounds().skid->frequency();
    const double squeal = Rms(Band(s, 900.0f, 1500.0f, rate));
    const double total = Rms(s);
    // Plain white noise puts about a sixth of its level in that band; a squeal most of it.
    EXPECT_GT(squeal / total, 0.6);
    EXPECT_LT(Rms(Band(s, 20.0f, 120.0f, rate)) / total, 0.1) << "no rumble";
}

TEST(BikeSounds, AreTheSameEveryTimeAndMadeOncePerProcess) {
    const BikeSounds again = MakeBikeSounds();
    const AudioClipPtr pairs[][2] = {{again.startUp, Sounds().startUp},
                                     {again.idle, Sounds().idle},
                                     {again.highRevs, Sounds().highRevs},
                                     {again.gearClick, Sounds().gearClick},
                                     {again.skid, Sounds().skid}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]->name());
        EXPECT_EQ(Samples(pair[0]), Samples(pair[1]));
    }
    EXPECT_EQ(SharedBikeSounds().idle, Sounds().idle) << "shared, not made again";
}

TEST(BikeSounds, MadeOnAWorkerWhileTheGameStartsAndReadFromAnyThreadAsOneSet) {
    StartSharedBikeSounds();
    StartSharedBikeSounds();  // a second start makes nothing more
    std::vector<const BikeSounds*> seen(4, nullptr);
    {
        std::vector<std::jthread> readers;
        for (const BikeSounds*& s : seen) readers.emplace_back([&s] { s = &SharedBikeSounds(); });
    }
    for (const BikeSounds* s : seen) EXPECT_EQ(s, &SharedBikeSounds());
    const BikeSounds fresh = MakeBikeSounds();
    EXPECT_EQ(Samples(fresh.idle), Samples(SharedBikeSounds().idle));
    EXPECT_EQ(Samples(fresh.skid), Samples(SharedBikeSounds().skid));
}

TEST(BikeSounds, ARateNoDevicePlaysIsLoggedAndTheDefaultUsed) {
    for (int rate : {0, -44100, 100, 10'000'000}) {
        SCOPED_TRACE(rate);
        LogCapture log;
        const AudioClipPtr click = MakeGearClick(rate);
        ASSERT_TRUE(click);
        EXPECT_EQ(click->frequency(), synth::kDefaultSampleRate);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "gear click")) << "names the clip";
    }
    LogCapture log;
    EXPECT_EQ(MakeSkid(22050)->frequency(), 22050) << "a real rate is kept";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace ks::bike
