#pragma once
// Loops that loop without a click. Two ways:
//  - periodic sounds: make the loop a whole number of periods (nudging the frequency a little),
//    so the wave's end is exactly its start;
//  - anything else (noise, sweeps): crossfade the end into the start.

#include <cstddef>
#include <span>
#include <vector>

namespace ks::synth {

struct LoopLength {
    std::size_t frames = 0;    ///< length of the loop
    int periods = 0;           ///< whole periods of the wave in it
    float frequencyHz = 0.0f;  ///< the frequency nudged to fit exactly: periods * rate / frames
};

/// The loop nearest `seconds` long that holds a whole number of periods of `frequencyHz`
/// (at least one). Harmonics (whole multiples) of the nudged frequency fit as well.
LoopLength WholePeriods(float frequencyHz, float seconds, int sampleRate);

/// A loop made of these samples: the last crossfadeFrames are faded into the first ones
/// (equal power, for uncorrelated sounds such as noise), so the result, crossfadeFrames shorter,
/// runs from its end into its start as smoothly as anywhere in it.
std::vector<float> CrossfadeLoop(std::span<const float> samples, std::size_t crossfadeFrames);

/// Turns a seamless loop round so that it starts at a rising zero crossing in its quietest stretch:
/// starting or stopping it then clicks as little as it can. The loop stays exactly as seamless
/// (its old seam moves inside, where it was already smooth).
void StartAtQuietZeroCrossing(std::vector<float>& loop, int sampleRate);

/// The jump from the loop's last sample back to its first.
float SeamJump(std::span<const float> loop);
/// The largest jump between neighbouring samples inside the loop (the seam excluded).
float LargestStep(std::span<const float> samples);

}  // namespace ks::synth
