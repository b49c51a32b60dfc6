#pragma once
// The rate a bike clip is made at: a rate no device plays (zero, negative, absurdly low or high)
// is logged and replaced by the default, so a bad setting gives normal sounds, not a crash.

#include <string>

#include "engine/audio/synth/demo_clips.h"
#include "engine/core/log.h"

namespace ks::bike {

inline int UsableSampleRate(int sampleRate, const char* clip) {
    if (sampleRate >= 8000 && sampleRate <= 192000) return sampleRate;
    Log::Warning(std::string("bike sound \"") + clip + "\": sample rate " + std::to_string(sampleRate) +
                 " Hz is not one a device plays; using " + std::to_string(synth::kDefaultSampleRate) + " Hz");
    return synth::kDefaultSampleRate;
}

}  // namespace ks::bike
