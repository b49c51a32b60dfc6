#pragma once
// A sound on a game object: one clip played (and maybe looped) from the start, plus one-shots
// layered over it. Fields may be changed at any time; the audio system applies them every frame.
//
// Pitch 0 (or below) is silent and not an error: the sound holds where it is and goes on when the
// pitch rises again. Deactivating the object or disabling the source stops everything it plays.

#include <array>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/component.h"

namespace ks {

class AudioSystem;
struct ListenerPose;

class AudioSource final : public Component {
public:
    /// One-shots that can sound at once on one source; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;

    /// What Play plays. Changing it does not change what already plays.
    AudioClipPtr clip;
    /// Starts over at the end instead of stopping (applies while playing too).
    bool loop = false;
    /// Plays the clip when the source becomes active (created on an active object, or activated).
    bool playOnAwake = true;
    /// Playback rate and pitch (1 = the clip's own; 2 = an octave up and twice as fast). <= 0: silent.
    float pitch = 1.0f;
    /// Linear gain, clamped to [0, 1].
    float volume = 1.0f;
    /// Silences the source without stopping it.
    bool mute = false;
    /// 0: heard in the middle, at full volume (2D). 1: placed at the object's world position,
    /// panned and attenuated by distance from the listener (3D). Between: the place is drawn in.
    float spatialBlend = 0.0f;
    /// (m) 3D sounds are at full volume up to this distance, then fall off as minDistance / distance.
    float minDistance = 1.0f;
    /// (m) beyond this the fall-off stops.
    float maxDistance = 500.0f;

    /// Plays `clip` from the start (restarting it if it plays). One-shots go on.
    void Play();
    /// Plays this clip once over whatever the source plays; it follows the source's volume, pitch and
    /// place. The volume is multiplied by volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip and one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();

    /// The clip plays (pitch 0 counts as playing, pause does not). One-shots are not counted.
    bool isPlaying() const;
    bool isPaused() const { return paused_ && main_; }
    /// One-shots still sounding.
    int playingOneShots() const;
    /// Play position in the clip (s); 0 when it does not play.
    float time() const;
    /// Moves the play position of the clip that plays (s, clamped to the clip); ignored when it does not.
    void SetTime(float seconds);

    /// Calls to Play and PlayOneShot that started a sound since creation (the game's tests count them).
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- Called by the audio system.
    /// Applies the fields to what plays and forgets voices that ended.
    void Sync(const ListenerPose& listener);
    /// The system goes away before the source (world teardown).
    void Detach();

private:
    struct OneShot {
        VoiceId voice;
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        std::uint64_t order = 0;  // start order, to replace the oldest
    };
    /// What a voice of this source sounds like now: the clip's (oneShot null) or a one-shot's.
    VoiceParams Params(const ListenerPose& listener, const OneShot* oneShot) const;
    bool CanPlay(const char* what);
    void StopAll();

    AudioSystem* system_ = nullptr;
    VoiceId main_;
    AudioClipPtr playing_;
    bool paused_ = false;
    bool warned_ = false;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    std::uint64_t oneShotOrder_ = 0;
    int playCount_ = 0;
    int oneShotCount_ = 0;
};

}  // namespace ks
