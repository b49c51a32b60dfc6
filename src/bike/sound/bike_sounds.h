#pragma once
// The motorbike's sounds, synthesised: the start-up, the idle and high-revving loops that the
// engine sound cross-fades by engine speed, the gear click and the tyre skid.
//
// How they are played shapes them: with r = |engine speed / maximum|, the idle loop plays at
// pitch 1 + r (fading out) and the high-revving loop at pitch r (fading in). Both are the same
// twin engine, and the high loop fires three times as fast as the idle one, so at r = 0.5, where
// both are half loud, they fire at the same rate and one engine is heard, not two.

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/demo_clips.h"

namespace ks::bike {

struct BikeSounds {
    AudioClipPtr startUp;    ///< "start-up": starter whirr, then the engine catches and settles (one-shot)
    AudioClipPtr idle;       ///< "idle": the twin's thump at tick-over (loop, played at pitch 1 … 2)
    AudioClipPtr highRevs;   ///< "high revs": the engine flat out (loop, played at pitch 0 … 1)
    AudioClipPtr gearClick;  ///< "gear click": the gearbox clunking into the next gear (one-shot)
    AudioClipPtr skid;       ///< "skid": a tyre sliding on tarmac, squeal and scrub (loopable)
};

AudioClipPtr MakeStartUp(int sampleRate = synth::kDefaultSampleRate);
AudioClipPtr MakeIdleLoop(int sampleRate = synth::kDefaultSampleRate);
AudioClipPtr MakeHighRevLoop(int sampleRate = synth::kDefaultSampleRate);
AudioClipPtr MakeGearClick(int sampleRate = synth::kDefaultSampleRate);
AudioClipPtr MakeSkid(int sampleRate = synth::kDefaultSampleRate);

/// All five, made afresh (a few milliseconds of work).
BikeSounds MakeBikeSounds(int sampleRate = synth::kDefaultSampleRate);
/// Starts making the shared five on a worker thread, so that start-up does not wait for them.
void StartSharedBikeSounds();
/// All five at the default rate, made once per process and shared by every bike (waits for the
/// worker if it has not finished).
const BikeSounds& SharedBikeSounds();

}  // namespace ks::bike
