#pragma once
// The back end without a device: voices keep their clocks with real time, loop and end exactly as
// they would be heard, but nothing is mixed. Headless runs and machines without sound use it.

#include <vector>

#include "engine/audio/audio_output.h"

namespace ks {

class SilentOutput final : public AudioOutput {
public:
    SilentOutput();

    AudioBackend kind() const override { return AudioBackend::Silent; }
    std::string description() const override {
        return "silent back end (sources keep time, nothing is heard)";
    }

    VoiceId Start(const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Seek(VoiceId voice, double offsetSeconds) override;
    void Stop(VoiceId voice) override;
    bool IsActive(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetMasterGain(float) override {}
    void Advance(float unscaledDeltaTime) override;
    void SetPaused(bool paused) override { paused_ = paused; }

private:
    struct Voice {
        std::uint32_t generation = 1;
        bool active = false;
        AudioClipPtr clip;
        double offset = 0.0;  // s
        float pitch = 1.0f;
        bool held = false;
        bool loop = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Release(std::uint32_t slot);

    std::vector<Voice> voices_;
    std::vector<std::uint32_t> free_;
    bool paused_ = false;
};

}  // namespace ks
