// The high-revving loop: the same twin three times as fast, rougher, with the intake roaring.

#include <cmath>
#include <numbers>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/sample_rate.h"
#include "bike/sound/twin_engine.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::bike {

AudioClipPtr MakeHighRevLoop(int requestedRate) {
    const int sampleRate = UsableSampleRate(requestedRate, "high revs");
    SteadyEngine engine = TwinAtIdle();
    engine.firingHz *= kHighRevsOverIdle;
    engine.pulse = engine.pulse.SpedUp(kHighRevsOverIdle);
    engine.pulse.noise *= 1.6f;  // combustion under load is rougher
    engine.timingWander = 0.012f;
    engine.strengthWander = 0.1f;
    std::size_t frames = 0;
    const std::vector<Firing> firings = SteadyFirings(engine, 1.0f, sampleRate, 31, frames);
    std::vector<float> s = RenderFirings(firings, engine.pulse, frames, sampleRate, true, 32);
    synth::Normalize(s, 1.0f);

    // Intake roar: band-limited noise breathing with each engine cycle. Whole cycles fit the loop,
    // and the noise's filters run round it, so the roar loops as seamlessly as the firings.
    const double cycles = static_cast<double>(firings.size()) / 2.0;
    std::vector<float> roar(frames);
    synth::PinkNoise pink(33);
    for (float& v : roar) v = pink.Next();
    synth::Biquad roarLow = synth::Biquad::HighPass(500.0f, 0.7071f, sampleRate);
    synth::Biquad roarHigh = synth::Biquad::LowPass(2500.0f, 0.7071f, sampleRate);
    synth::ApplyToLoop(roarLow, std::span<float>(roar));
    synth::ApplyToLoop(roarHigh, std::span<float>(roar));
    synth::Normalize(roar, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase =
            2.0 * std::numbers::pi * cycles * static_cast<double>(i) / static_cast<double>(frames);
        roar[i] *= static_cast<float>(0.7 + 0.3 * std::sin(phase));
    }
    synth::Mix(s, roar, 0.3f);

    synth::Normalize(s, 1.0f);
    synth::Saturate(s, 2.2f);  // driven hard: the overtones of an engine at full song
    synth::OnePoleHighPass noDc(30.0f, sampleRate);
    synth::ApplyToLoop(noDc, std::span<float>(s));
    synth::Biquad top = synth::Biquad::LowPass(7000.0f, 0.7071f, sampleRate);
    synth::ApplyToLoop(top, std::span<float>(s));
    synth::Normalize(s, 0.85f);
    synth::StartAtQuietZeroCrossing(s, sampleRate);
    return AudioClip::Create("high revs", std::move(s), 1, sampleRate);
}

}  // namespace ks::bike
