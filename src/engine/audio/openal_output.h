#pragma once
// The back end on OpenAL Soft: a sound device, or a loopback device that renders into memory.
// Voices are a fixed pool of OpenAL sources made at open (no allocation while the game runs);
// a clip is uploaded to an OpenAL buffer the first time it plays and kept while anyone holds it.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

namespace ks {

class OpenAlOutput final : public AudioOutput {
public:
    /// Opens a sound device (empty name: the default one) with up to `voices` voices;
    /// nullptr and the reason in `error` when it cannot be opened.
    static std::unique_ptr<OpenAlOutput> OpenDevice(const std::string& deviceName, int voices,
                                                    std::string& error);
    /// Opens a loopback device rendering stereo floats at `rate` Hz; nullptr and the reason when
    /// OpenAL has no ALC_SOFT_loopback or refuses the format.
    static std::unique_ptr<OpenAlOutput> OpenLoopback(int rate, int voices, std::string& error);
    ~OpenAlOutput() override;

    AudioBackend kind() const override { return loopback_ ? AudioBackend::Loopback : AudioBackend::Device; }
    std::string description() const override;

    VoiceId Start(const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, double offsetSeconds) override;
    void Stop(VoiceId voice) override;
    bool IsActive(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetMasterGain(float gain) override;
    void Advance(float unscaledDeltaTime) override;
    void SetPaused(bool paused) override;
    void ReleaseUnusedClips() override;
    bool Render(std::span<float> interleavedStereo) override;
    int renderRate() const override { return loopback_ ? rate_ : 0; }

    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        ALuint source = 0;
        std::uint32_t generation = 1;
        bool active = false;
        bool held = false;        // paused in OpenAL (or not yet started)
        double heldOffset = 0.0;  // where a voice that never started will start (s)
        AudioClipPtr clip;
        VoiceParams sent;  // what OpenAL has, to skip calls that change nothing
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenAlOutput(ALCdevice* device, ALCcontext* context, bool loopback, int voices);
    void MakeCurrent() const;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    ALuint BufferFor(const AudioClipPtr& clip);
    void Send(Voice& v, const VoiceParams& p, bool force);
    void SetHeld(Voice& v, bool held);
    void Release(std::uint32_t slot);

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    int rate_ = 0;
    bool floatBuffers_ = false;
    bool canDetectDisconnect_ = false;
    bool disconnectLogged_ = false;
    bool busyLogged_ = false;
    bool uploadFailureLogged_ = false;
    bool paused_ = false;
    void (*renderSamples_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<std::uint64_t, CachedBuffer> buffers_;
};

}  // namespace ks
