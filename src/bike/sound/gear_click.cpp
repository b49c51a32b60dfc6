// The gear click: the selector's tick, then the clunk of the dogs engaging.

#include <cmath>
#include <vector>

#include "bike/sound/bike_sounds.h"
#include "bike/sound/engine_firing.h"
#include "bike/sound/sample_rate.h"
#include "engine/audio/synth/mixing.h"

namespace ks::bike {

AudioClipPtr MakeGearClick(int requestedRate) {
    const int sampleRate = UsableSampleRate(requestedRate, "gear click");
    // A knock is a firing of another kind: a blow that makes the gearbox casing ring.
    FiringPulse knock;
    knock.resonances = {Resonance{140.0f, 0.012f, 1.0f}, Resonance{330.0f, 0.006f, 0.5f},
                        Resonance{2300.0f, 0.003f, 0.35f}, Resonance{3700.0f, 0.002f, 0.25f}};
    knock.noise = 0.6f;
    knock.noiseDecaySeconds = 0.0025f;
    knock.noiseLowCutHz = 1500.0f;
    knock.noiseHighCutHz = 7000.0f;
    const Firing blows[] = {{0.002, 0.7f, 0.15f}, {0.018, 1.0f, 0.0f}};
    const auto frames = static_cast<std::size_t>(std::lround(0.09f * sampleRate));
    std::vector<float> s = RenderFirings(blows, knock, frames, sampleRate, false, 51);
    synth::FadeOut(s, static_cast<std::size_t>(0.015f * sampleRate));
    synth::Normalize(s, 0.6f);  // heard over the engine, not above it
    return AudioClip::Create("gear click", std::move(s), 1, sampleRate);
}

}  // namespace ks::bike
