// The idle loop: the twin ticking over, thump by thump.

#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/sample_rate.h"
#include "bike/sound/twin_engine.h"
#include "engine/audio/synth/filters.h"
#include "engine/audio/synth/mixing.h"
#include "engine/audio/synth/seamless_loop.h"

namespace ks::bike {

AudioClipPtr MakeIdleLoop(int requestedRate) {
    const int sampleRate = UsableSampleRate(requestedRate, "idle");
    const SteadyEngine engine = TwinAtIdle();
    std::size_t frames = 0;
    // 1.5 s: long enough that the firings' wander does not audibly repeat.
    const std::vector<Firing> firings = SteadyFirings(engine, 1.5f, sampleRate, 21, frames);
    std::vector<float> s = RenderFirings(firings, engine.pulse, frames, sampleRate, true, 22);
    synth::Normalize(s, 1.0f);
    synth::Saturate(s, 1.6f);  // a little grit on the thump's peaks
    synth::OnePoleHighPass noDc(25.0f, sampleRate);
    synth::ApplyToLoop(noDc, std::span<float>(s));
    synth::Biquad muffler = synth::Biquad::LowPass(3500.0f, 0.7071f, sampleRate);
    synth::ApplyToLoop(muffler, std::span<float>(s));
    synth::Normalize(s, 0.85f);
    synth::StartAtQuietZeroCrossing(s, sampleRate);
    return AudioClip::Create("idle", std::move(s), 1, sampleRate);
}

}  // namespace ks::bike
