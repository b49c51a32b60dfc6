// The synthesis toolkit: oscillators, noise, envelopes and filters do what their names promise.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "signal_analysis.h"

namespace ks::synth {
namespace {

using ks::test::AmplitudeAt;
using ks::test::GainDb;
using ks::test::Rms;

// Feeds known signals through the synthesis classes and compares what comes out with values worked
// out from theory: Fourier series for the waveforms, slopes in decibels for noise and filters,
// straight-line segments for envelopes. Generators are pulled one sample at a time or through
// Tone, and filters run over a buffer or sample by sample. Oscillators, noise, envelopes and
// filters carry state from one sample to the next, so tests build fresh ones for independent cases
// and drop the start of a filtered signal before measuring its level.
constexpr int kRate = 48000;

TEST(Oscillators, EveryWaveformSitsAtItsFrequencyWithinFullScale) {
    struct Case {
        Waveform waveform;
        double fundamental;  // expected amplitude of the 1st harmonic for a unit wave
        double third;        // and of the 3rd
        const char* why;
    };
    const double pi = 3.14159265358979;
    // Fourier coefficients of waves that swing between -1 and 1. In numbers, first and third
    // harmonic are 0.637 and 0.212 for the saw, 1.273 and 0.424 for the square, 0.811 and 0.090
    // for the triangle. The square's fundamental is larger than the wave's own peak, which is
    // correct.
    const Case cases[] = {
        {Waveform::Sine, 1.0, 0.0, "a pure tone"},
        {Waveform::Saw, 2 / pi, 2 / (3 * pi), "all harmonics, falling as 1/n"},
        {Waveform::Square, 4 / pi, 4 / (3 * pi), "odd harmonics, 1/n"},
        {Waveform::Triangle, 8 / (pi * pi), 8 / (9 * pi * pi), "odd harmonics, 1/n^2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // 0.2 s holds 100 whole periods of 500 Hz and puts bins 5 Hz apart, so 750 and 1500 Hz
        // also fall on exact bins and neighbouring harmonics do not leak into the reading.
        const std::vector<float> s = Tone(c.waveform, 500.0f, 0.2f, kRate);
        float peak = 0.0f;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.1f) << "band-limited edges overshoot only a little";
        EXPECT_NEAR(AmplitudeAt(s, 500.0, kRate), c.fundamental, 0.02);
        EXPECT_NEAR(AmplitudeAt(s, 1500.0, kRate), c.third, 0.02);
        EXPECT_LT(AmplitudeAt(s, 750.0, kRate), 0.01) << "nothing between the harmonics";
    }
}

TEST(Oscillators, BandLimitedSawAliasesLessThanANaiveOne) {
    // A 5 kHz saw at 48 kHz: its 5th harmonic (25 kHz) folds back to 23 kHz, its 7th (35 kHz) to 13 kHz.
    const std::vector<float> blep = Tone(Waveform::Saw, 5000.0f, 0.2f, kRate);
    // The reference takes its length from the band-limited tone, so both are measured over the
    // same window. It maps the fraction of a period straight to -1..1: sample 12 is 1.25 periods
    // in, the fraction is 0.25 and the value -0.5. Its sudden drop from 1 to -1 is what produces
    // the folded harmonics.
    std::vector<float> naive(blep.size());
    for (std::size_t i = 0; i < naive.size(); ++i) {
        const double p = std::fmod(5000.0 * static_cast<double>(i) / kRate, 1.0);
        naive[i] = static_cast<float>(2.0 * p - 1.0);
    }
    EXPECT_LT(AmplitudeAt(blep, 13000.0, kRate), 0.5 * AmplitudeAt(naive, 13000.0, kRate));
}

TEST(Oscillators, ChangingTheFrequencyKeepsTheWaveContinuous) {
    Oscillator osc(Waveform::Sine, 200.0f, kRate);
    // The first sample seeds the comparison, so the loop starts at 1 and compares only real
    // neighbours.
    float previous = osc.Next();
    float largest = 0.0f;
    for (int i = 1; i < 4800; ++i) {
        // The frequency alternates every 480 samples, or 10 ms: 400 Hz from sample 480, 200 Hz
        // from sample 960, and so on.
        if (i % 480 == 0) osc.SetFrequency(i % 960 == 0 ? 200.0f : 400.0f);
        const float v = osc.Next();
        largest = std::max(largest, std::abs(v - previous));
        previous = v;
    }
    // The steepest a 400 Hz sine ever moves in one sample.
    EXPECT_LT(largest, 2.0f * 3.1416f * 400.0f / kRate * 1.01f);
}

TEST(Noise, WhiteIsFlatAndPinkFallsThreeDecibelsPerOctave) {
    // Energy in the octave around 500 Hz against the one around 4 kHz, averaged over bands of bins.
    auto octavePower = [](auto& noise, double lowHz) {
        // Each call draws 32768 new samples, so the two bands of a ratio are measured on different
        // stretches of the same generator.
        std::vector<float> s(1 << 15);
        for (float& v : s) v = noise.Next();
        double sum = 0.0;
        // A fixed step of 5 Hz gives 100 probes in the band from 500 Hz and 800 in the one from 4
        // kHz. Dividing the sum by the band's width makes the two comparable, and the constant
        // factor left over cancels in the ratio.
        for (double f = lowHz; f < 2 * lowHz; f += 5.0) {
            const double a = AmplitudeAt(s, f, kRate);
            sum += a * a;
        }
        return sum / lowHz;  // per hertz
    };
    WhiteNoise white(3);
    PinkNoise pink(3);
    const double whiteRatio = octavePower(white, 500.0) / octavePower(white, 4000.0);
    const double pinkRatio = octavePower(pink, 500.0) / octavePower(pink, 4000.0);
    EXPECT_NEAR(10 * std::log10(whiteRatio), 0.0, 1.5) << "white: the same per hertz";
    // 500 Hz to 4 kHz is three doublings. Pink power falls as 1/f, so the ratio is 8, and 10 *
    // log10(8) is 9.03 dB.
    EXPECT_NEAR(10 * std::log10(pinkRatio), 9.0, 1.5) << "pink: three octaves lower, 9 dB more per hertz";

    WhiteNoise again(3);
    WhiteNoise w(3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(again.Next(), w.Next()) << "same seed, same noise";
}

struct EnvelopeCase {
    const char* why;
    Adsr adsr;
    float held;  // s before the note is let go
    float at;    // s
    float level;
};

TEST(Envelopes, FollowAttackDecaySustainAndReleaseWithoutJumps) {
    const Adsr a{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    // Levels follow straight lines. With a, the decay is half done at 0.2 s, midway between 1 and
    // 0.5. Released at 1.0 s, the level at 1.2 s is half of 0.5. Released at 0.05 s, the attack
    // has only reached 0.5; 0.2 s later half of the 0.4 s release has passed, so 0.25 remains. The
    // release thus takes its full time from whatever level it starts at.
    const EnvelopeCase cases[] = {
        {"starts silent", a, 1.0f, 0.0f, 0.0f},
        {"half way up the attack", a, 1.0f, 0.05f, 0.5f},
        {"top of the attack", a, 1.0f, 0.1f, 1.0f},
        {"half way down the decay", a, 1.0f, 0.2f, 0.75f},
        {"sustains while held", a, 1.0f, 0.8f, 0.5f},
        {"half way through the release", a, 1.0f, 1.2f, 0.25f},
        {"silent after the release", a, 1.0f, 1.5f, 0.0f},
        {"let go during the attack: releases from there", a, 0.05f, 0.25f, 0.25f},
        {"no attack: full level at once",
         {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.1f},
         1.0f,
         0.001f,
         1.0f},
        {"no release: silent right after",
         {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f},
         0.5f,
         0.501f,
         0.0f},
    };
    constexpr int kEnvRate = 1000;
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Applied to a buffer of ones, the envelope itself is left in the buffer. Two seconds
        // outlast the latest release, which ends at 1.4 s.
        std::vector<float> ones(static_cast<std::size_t>(2.0f * kEnvRate), 1.0f);
        ApplyEnvelope(ones, c.adsr, kEnvRate, c.held);
        // Rounding keeps a product such as 0.05f * 1000 from landing one sample early. The
        // tolerance still covers one sample of the steepest slope, the attack's 1/100.
        EXPECT_NEAR(ones[static_cast<std::size_t>(std::lround(c.at * kEnvRate))], c.level, 0.011f);
        float largest = 0.0f;
        for (std::size_t i = 1; i < ones.size(); ++i)
            largest = std::max(largest, std::abs(ones[i] - ones[i - 1]));
        // Without an attack the level is meant to jump, so the slope limit does not apply.
        if (c.adsr.attack > 0.0f) {
            EXPECT_LT(largest, 0.011f) << "no step larger than one sample's slope";
        }
    }
}

TEST(Envelopes, ReportWhenTheyHaveFinished) {
    // At 1000 samples a second each timed stage lasts 10 samples: 100 steps end well inside the
    // sustain, and 11 steps after NoteOff cover the release with one to spare.
    Envelope env({.attack = 0.01f, .decay = 0.01f, .sustain = 0.5f, .release = 0.01f}, 1000);
    // An envelope that has never been started counts as finished.
    EXPECT_TRUE(env.finished());
    env.NoteOn();
    for (int i = 0; i < 100; ++i) env.Next();
    EXPECT_EQ(env.stage(), Envelope::Stage::Sustain);
    env.NoteOff();
    for (int i = 0; i < 11; ++i) env.Next();
    EXPECT_TRUE(env.finished());
    EXPECT_EQ(env.level(), 0.0f);
}

enum class Kind { OnePoleLow, OnePoleHigh, BiquadLow, BiquadHigh };

struct FilterCase {
    const char* why;
    Kind kind;
    // This must agree with kCutoff in MeasureGainDb; the expected gains in the table depend on the
    // ratio of the two.
    float toneHz;  // cutoff is 1 kHz
    double gainDb;
    double toleranceDb;
};

// Filters a copy of a sine and returns the change in RMS level. A settled linear filter only
// alters a sine's size and phase, so this ratio is the filter's gain at that frequency.
double MeasureGainDb(Kind kind, float toneHz) {
    constexpr float kCutoff = 1000.0f;
    std::vector<float> in = Tone(Waveform::Sine, toneHz, 0.5f, kRate);
    std::vector<float> out = in;
    switch (kind) {
        case Kind::OnePoleLow: {
            OnePoleLowPass f(kCutoff, kRate);
            Apply(f, std::span<float>(out));
            break;
        }
        case Kind::OnePoleHigh: {
            OnePoleHighPass f(kCutoff, kRate);
            Apply(f, std::span<float>(out));
            break;
        }
        case Kind::BiquadLow: {
            // A q of 1/sqrt(2) gives the flattest pass band, and it is also the gain at the
            // cutoff: 20 * log10(0.7071) is -3.01 dB.
            Biquad f = Biquad::LowPass(kCutoff, 0.7071f, kRate);
            Apply(f, std::span<float>(out));
            break;
        }
        case Kind::BiquadHigh: {
            Biquad f = Biquad::HighPass(kCutoff, 0.7071f, kRate);
            Apply(f, std::span<float>(out));
            break;
        }
    }
    // Past the filter's settling time.
    const std::size_t skip = out.size() / 4;
    // The same first quarter, 6000 of 24000 samples, is dropped from both signals, so they are
    // compared over the same stretch.
    return GainDb(std::span<const float>(in).subspan(skip), std::span<const float>(out).subspan(skip));
}

TEST(Filters, PassBlockAndCutAtTheCutoffAsDesigned) {
    // A one-pole low-pass has a gain of 1 / sqrt(1 + r * r), with r the tone over the cutoff: r =
    // 1 gives -3.01 dB and r = 10 gives -20.04 dB. The high-pass mirrors this with r inverted. Two
    // poles double the slope to 40 dB a decade.
    const FilterCase cases[] = {
        {"one-pole low-pass passes well below", Kind::OnePoleLow, 100.0f, 0.0f, 0.2},
        {"one-pole low-pass: -3 dB at the cutoff", Kind::OnePoleLow, 1000.0f, -3.0, 0.5},
        {"one-pole low-pass: about -20 dB a decade up", Kind::OnePoleLow, 10000.0f, -20.0, 1.5},
        {"one-pole high-pass: -3 dB at the cutoff", Kind::OnePoleHigh, 1000.0f, -3.0, 0.5},
        {"one-pole high-pass: about -20 dB a decade down", Kind::OnePoleHigh, 100.0f, -20.0, 1.0},
        {"one-pole high-pass passes well above", Kind::OnePoleHigh, 10000.0f, 0.0, 0.5},
        {"biquad low-pass passes well below", Kind::BiquadLow, 100.0f, 0.0, 0.1},
        {"biquad low-pass: -3 dB at the cutoff", Kind::BiquadLow, 1000.0f, -3.0, 0.2},
        // The bilinear design squeezes the top towards its zero at half the rate: 10 kHz of 48 kHz is
        // 11.7 times the cutoff once warped, so -42.7 dB rather than the analogue -40.
        {"biquad low-pass: a little past -40 dB a decade up", Kind::BiquadLow, 10000.0f, -42.7, 1.0},
        {"biquad high-pass: -3 dB at the cutoff", Kind::BiquadHigh, 1000.0f, -3.0, 0.2},
        {"biquad high-pass: -40 dB a decade down", Kind::BiquadHigh, 100.0f, -40.0, 1.0},
        {"biquad high-pass passes well above", Kind::BiquadHigh, 10000.0f, 0.0, 0.2},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(MeasureGainDb(c.kind, c.toneHz), c.gainDb, c.toleranceDb);
    }
}

TEST(Filters, HighPassesRemoveAConstantOffsetAndLowPassesKeepIt) {
    // One second is some 300 time constants of a 50 Hz filter (about 3.2 ms each), so the start-up
    // transient has died out and only the final outputs need checking.
    std::vector<float> dc(kRate, 0.5f);
    OnePoleHighPass oneHigh(50.0f, kRate);
    Biquad biHigh = Biquad::HighPass(50.0f, 0.7071f, kRate);
    Biquad biLow = Biquad::LowPass(50.0f, 0.7071f, kRate);
    float a = 0, b = 0, c = 0;
    for (float v : dc) {
        a = oneHigh.Process(v);
        b = biHigh.Process(v);
        c = biLow.Process(v);
    }
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
}

// The upper edge of the band lies at 1000 * (sqrt(1 + 1/400) + 1/20), about 1051.2 Hz. Both octave
// cases expect the same figure because the response depends on the size of f/f0 - f0/f, which is
// 1.5 at 2000 Hz and at 500 Hz alike.
TEST(StateVariableFilter, BandPassIsFullAtItsCentreAndFallsAwayAsItsQSays) {
    struct Case {
        const char* why;
        float toneHz;
        double gainDb;
        double toleranceDb;
    };
    // Centre 1 kHz, q 10: the band is 100 Hz wide at -3 dB; an octave off a two-pole band-pass
    // with that q is down by 20 * log10(q * 1.5), about 23.5 dB.
    const Case cases[] = {
        {"at the centre: 0 dB", 1000.0f, 0.0, 0.2},
        {"at the band's edge: -3 dB", 1051.2f, -3.0, 0.3},
        {"an octave up", 2000.0f, -23.5, 1.0},
        {"an octave down", 500.0f, -23.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<float> in = Tone(Waveform::Sine, c.toneHz, 0.5f, kRate);
        std::vector<float> out(in.size());
        StateVariableFilter f(1000.0f, 10.0f, kRate);
        for (std::size_t i = 0; i < in.size(); ++i) out[i] = f.BandPass(in[i]);
        // A band-pass with a high q rings up slowly, so the first half, 0.25 s, is left out.
        const std::size_t skip = out.size() / 2;
        EXPECT_NEAR(
            GainDb(std::span<const float>(in).subspan(skip), std::span<const float>(out).subspan(skip)),
            c.gainDb, c.toleranceDb);
    }
}

TEST(StateVariableFilter, ACutoffMovedEverySampleStaysSmoothAndBounded) {
    // A sweep from 100 Hz to 10 kHz and back, ten times a second, on a loud tone: the output keeps
    // within a small multiple of the input and never jumps.
    StateVariableFilter f(100.0f, 4.0f, kRate);
    Oscillator tone(Waveform::Sine, 700.0f, kRate);
    float previous = 0.0f;
    float largestStep = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < kRate; ++i) {
        const double sweep = 0.5 - 0.5 * std::cos(2.0 * 3.14159265 * 10.0 * i / kRate);
        // The sweep is geometric: 0 gives 100 Hz, 0.5 gives 1 kHz and 1 gives 10 kHz. The cutoff
        // passes the 700 Hz tone on the way up and again on the way down, where the resonance is
        // strongest.
        f.SetCutoff(static_cast<float>(100.0 * std::pow(100.0, sweep)));
        const StateVariableFilter::Outputs o = f.Process(tone.Next());
        // This has to come before the maxima: std::max keeps peak when compared with a NaN, so a
        // broken output would otherwise go unnoticed.
        ASSERT_TRUE(std::isfinite(o.low) && std::isfinite(o.band) && std::isfinite(o.high));
        peak = std::max({peak, std::abs(o.low), std::abs(o.band), std::abs(o.high)});
        largestStep = std::max(largestStep, std::abs(o.band - previous));
        previous = o.band;
    }
    EXPECT_LT(peak, 4.0f) << "q 4 may lift the tone up to 4 times, no more";
    // A 700 Hz tone lifted to amplitude 4 moves by at most 4 * 2 * pi * 700 / 48000, about 0.37 a
    // sample; the limit leaves room for the moving cutoff.
    EXPECT_LT(largestStep, 0.5f);
}

}  // namespace
}  // namespace ks::synth
