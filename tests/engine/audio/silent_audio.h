#pragma once
// A test world whose audio system is the silent back end, and a few verbs to set up sources.

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/test_world.h"

namespace ks::test {

/// A clip of silence (the silent back end only needs its length).
inline AudioClipPtr ClipOfLength(float seconds, const std::string& name = "clip") {
    constexpr int kRate = 8000;
    return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * kRate)), 1, kRate);
}

class AudioWorld : public TestWorld {
public:
    explicit AudioWorld(AudioBackend backend = AudioBackend::Silent) {
        AudioListener::SetVolume(1.0f);
        AudioSettings settings;
        settings.backend = backend;
        audio_ = &world().AddSystem<AudioSystem>(settings);
    }
    ~AudioWorld() { AudioListener::SetVolume(1.0f); }

    AudioSystem& audio() { return *audio_; }

    /// An object carrying one source with this clip; it starts playing now when playOnAwake.
    AudioSource& AddSource(AudioClipPtr clip, bool loop, bool playOnAwake = false,
                           const std::string& name = "speaker") {
        AudioSource* source = nullptr;
        Build([&](World& w) {
            source = &w.CreateObject(name).AddComponent<AudioSource>();
            source->clip = std::move(clip);
            source->loop = loop;
            source->playOnAwake = playOnAwake;
        });
        return *source;
    }

private:
    AudioSystem* audio_;
};

}  // namespace ks::test
