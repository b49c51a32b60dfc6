#pragma once
// The audio engine system: owns the back end (the OpenAL device and context, a loopback device, or
// the silent back end) and, once a frame, moves every source's settings and place to it.
//
// The back end is chosen when the system is created (on first use):
//   the KICKSTAND_AUDIO environment variable ("auto", "device", "silent", "loopback") if set,
//   else what the application passed to Configure before, else Auto.
// A device that does not open gives the silent back end and one log line; never a crash.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine_system.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {

class AudioListener;
class AudioSource;

struct AudioSettings {
    AudioBackend backend = AudioBackend::Auto;
    /// OpenAL device to open; empty: the system's default device.
    std::string deviceName;
    /// Sounds that can play at once on a device (OpenAL sources made at start).
    int voices = 64;
    /// Rate the loopback back end renders at (Hz).
    int loopbackRate = 48000;
};

/// Where the sound is heard from (world space).
struct ListenerPose {
    Vector3 position{};
    Quaternion rotation{};
};

class AudioSystem final : public EngineSystem {
public:
    /// The settings systems created from now on use (the environment variable still wins).
    static void Configure(AudioBackend backend);
    static void Configure(const AudioSettings& settings);
    /// What a system created now would be given: Configure's settings with KICKSTAND_AUDIO applied.
    static AudioSettings EffectiveSettings();
    /// These settings with KICKSTAND_AUDIO applied (the application's own choice, overridable).
    static AudioSettings EffectiveSettings(AudioSettings base);

    /// With the effective settings (World::System<AudioSystem>() uses this).
    AudioSystem();
    /// With exactly these settings, whatever was configured (tests, tools).
    explicit AudioSystem(const AudioSettings& settings);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The back end in use: Device, Silent or Loopback (Silent after a failed open).
    AudioBackend backend() const { return output_->kind(); }
    /// The line logged at start: what plays.
    std::string description() const { return output_->description(); }
    AudioOutput& output() { return *output_; }

    /// Loopback back end only: applies this frame's settings and renders the next frames of
    /// interleaved stereo floats at loopbackRate(); false (buffer untouched) on other back ends.
    bool RenderLoopback(std::span<float> interleavedStereo);
    int loopbackRate() const { return output_->renderRate(); }

    /// The pose 3D sounds are heard from: the first enabled listener, else the origin.
    const ListenerPose& listener() const { return listenerPose_; }
    std::size_t sourceCount() const { return sources_.size(); }

    // ---- Frame hooks
    void OnBeginFrame(World& world, float unscaledDeltaTime) override;
    void OnEndFrame(World& world) override;
    void OnSceneLoaded(World& world) override;
    void OnApplicationPause(World& world, bool paused) override;

    // ---- Called by the components.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    void SyncAll();

    std::unique_ptr<AudioOutput> output_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    ListenerPose listenerPose_;
};

}  // namespace ks
