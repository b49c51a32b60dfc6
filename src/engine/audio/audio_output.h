#pragma once
// The contract every back end fulfils: voices that play a clip from an offset, follow their
// parameters, and end on their own when a clip that does not loop runs out.
// Sources hold voice ids; a stale id (the voice ended or was stopped) simply reads as inactive.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/vector3.h"

namespace ks {

/// One playing instance of a clip. Empty (default) ids are never active.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: empty
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// What a voice sounds like this frame.
struct VoiceParams {
    /// Linear gain (source volume times one-shot scale; 0 when muted). The master volume is separate.
    float gain = 1.0f;
    /// Playback rate (> 0); 1 is the clip's own pitch.
    float pitch = 1.0f;
    /// Held: silent and not advancing (paused, or pitch 0), resumed where it was when released.
    bool held = false;
    bool loop = false;
    /// False: heard in the middle at full gain (2D). True: placed at relativePosition with distance
    /// attenuation between minDistance and maxDistance.
    bool spatial = false;
    /// Where the voice is relative to the listener, in the listener's axes (x right, y up, z forward; m).
    Vector3 relativePosition{};
    float minDistance = 1.0f;    ///< (m) full gain up to here
    float maxDistance = 500.0f;  ///< (m) no further attenuation beyond
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// The back end actually in use (never Auto).
    virtual AudioBackend kind() const = 0;
    /// One line for the log: what plays and at which rate.
    virtual std::string description() const = 0;

    /// Starts the clip offsetSeconds into it; an empty id when no voice is free (the sound is dropped).
    virtual VoiceId Start(const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Seek(VoiceId voice, double offsetSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Still playing or held; false once it ended, was stopped, or for stale ids.
    virtual bool IsActive(VoiceId voice) const = 0;
    /// Play position in the clip (s); 0 for inactive voices.
    virtual double Offset(VoiceId voice) const = 0;

    /// Master gain of everything (the listener's volume), linear.
    virtual void SetMasterGain(float gain) = 0;
    /// Once per frame with the frame's real time: clocks advance, ended voices are reclaimed.
    virtual void Advance(float unscaledDeltaTime) = 0;
    /// Application pause: every voice holds, the device may sleep.
    virtual void SetPaused(bool paused) = 0;
    /// Frees what was kept for clips that nobody holds any more.
    virtual void ReleaseUnusedClips() {}

    /// Loopback only: renders the next frames as interleaved stereo floats; false elsewhere.
    virtual bool Render(std::span<float> /*interleavedStereo*/) { return false; }
    /// Loopback only: the rate Render produces (Hz); 0 elsewhere.
    virtual int renderRate() const { return 0; }
};

}  // namespace ks
