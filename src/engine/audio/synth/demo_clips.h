#pragma once
// A few ready-made clips a game builds on: an interface click, a beep, an engine-like loop and a
// noise loop. Deterministic: the same samples every run.

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/oscillator.h"

namespace ks::synth {

inline constexpr int kDefaultSampleRate = 44100;

/// A short dry tick (about 12 ms): a filtered noise burst that dies away fast. Buttons use it.
AudioClipPtr MakeClick(int sampleRate = kDefaultSampleRate);
/// A clean beep with a soft start and end (no clicks).
AudioClipPtr MakeBeep(float frequencyHz = 880.0f, float seconds = 0.15f, int sampleRate = kDefaultSampleRate);
/// A steady tone of one waveform at full scale times amplitude, made to loop: a whole number of
/// periods close to `seconds`.
AudioClipPtr MakeToneLoop(Waveform waveform, float frequencyHz, float seconds = 1.0f, float amplitude = 0.5f,
                          int sampleRate = kDefaultSampleRate);
/// An engine-like hum at a firing frequency (Hz): a stack of harmonics, saturated and darkened,
/// a whole number of cycles long so it loops seamlessly. Played with pitch to follow engine speed.
AudioClipPtr MakeEngineLoop(float firingHz = 50.0f, float seconds = 1.0f,
                            int sampleRate = kDefaultSampleRate);
/// Band-limited pink noise crossfaded into a loop (wind, tyre roar, skid hiss).
AudioClipPtr MakeNoiseLoop(float lowCutHz = 200.0f, float highCutHz = 3000.0f, float seconds = 1.0f,
                           int sampleRate = kDefaultSampleRate);

}  // namespace ks::synth
