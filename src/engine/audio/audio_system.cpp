/*
 * Owns the audio output and drives every registered source through it. The output is opened once,
 * in the constructor; when a device or loopback cannot be opened, the silent output takes its
 * place, so sources can use the output without asking which one it is. Each frame begins by
 * advancing the output's clocks and ends with SyncAll, which takes the listener's pose, sets the
 * master gain and lets each source update its voices.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal_output.h"
#include "engine/audio/silent_output.h"
#include "engine/audio/stderr_capture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace ks {

namespace {

// Built on first use and shared by both Configure overloads. A default-constructed system reads it
// in its constructor, so configuring later does not change one that exists.
AudioSettings& ConfiguredSettings() {
    static AudioSettings settings;
    return settings;
}

// The one line a system logs at start: what plays, or why nothing is heard.
std::unique_ptr<AudioOutput> OpenOutput(const AudioSettings& s) {
    std::string error;
    switch (s.backend) {
        case AudioBackend::Silent: {
            auto out = std::make_unique<SilentOutput>();
            Log::Info("audio: " + out->description());
            return out;
        }
        case AudioBackend::Loopback:
            if (auto out = OpenAlOutput::OpenLoopback(s.loopbackRate, s.voices, error)) {
                Log::Info("audio: " + out->description());
                return out;
            }
            Log::Warning("audio: no loopback device (" + error + "); using the silent back end");
            return std::make_unique<SilentOutput>();
        case AudioBackend::Auto:
        case AudioBackend::Device: {
            // Auto keeps the libraries' own complaints out of the console; asked for by name
            // (Device), they may say all they have to say.
            std::unique_ptr<OpenAlOutput> out;
            // Holds what was written to stderr while the device opened; it joins the warning's
            // text only when opening failed.
            std::string printed;
            if (s.backend == AudioBackend::Auto) {
                StderrCapture capture;
                out = OpenAlOutput::OpenDevice(s.deviceName, s.voices, error);
                printed = capture.Finish();
            } else {
                out = OpenAlOutput::OpenDevice(s.deviceName, s.voices, error);
            }
            if (out) {
                Log::Info("audio: " + out->description());
                return out;
            }
            if (!printed.empty()) error += ": " + printed;
            Log::Warning("audio: no sound (" + error +
                         "); using the silent back end. Set KICKSTAND_AUDIO=silent to skip the device.");
            return std::make_unique<SilentOutput>();
        }
    }
    // Reached only by a value outside the enum, since each case returns.
    return std::make_unique<SilentOutput>();
}

}  // namespace

void AudioSystem::Configure(AudioBackend backend) {
    ConfiguredSettings().backend = backend;
}

void AudioSystem::Configure(const AudioSettings& settings) {
    ConfiguredSettings() = settings;
}

AudioSettings AudioSystem::EffectiveSettings() {
    return EffectiveSettings(ConfiguredSettings());
}

AudioSettings AudioSystem::EffectiveSettings(AudioSettings s) {
    // The variable outranks the configured back end but replaces nothing else: device name, voices
    // and loopback rate stay. An empty value counts as unset.
    if (const char* env = std::getenv("KICKSTAND_AUDIO"); env && *env) {
        if (const auto chosen = ParseAudioBackend(env))
            s.backend = *chosen;
        else
            Log::Warning(std::string("audio: KICKSTAND_AUDIO=\"") + env +
                         "\" is not one of auto, device, silent, loopback; ignored");
    }
    return s;
}

AudioSystem::AudioSystem() : AudioSystem(EffectiveSettings()) {}

AudioSystem::AudioSystem(const AudioSettings& settings) : output_(OpenOutput(settings)) {
    sources_.reserve(64);
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; without this they would keep a pointer to it and use it in
    // OnDisable.
    for (AudioSource* s : sources_) s->Detach();
}

void AudioSystem::Register(AudioSource& source) {
    // A second registration is ignored; a source listed twice would be synced twice a frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::Register(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::OnBeginFrame(World& /*world*/, float unscaledDeltaTime) {
    // The time since the last frame is when what was started then has been heard.
    output_->Advance(unscaledDeltaTime);
}

void AudioSystem::SyncAll() {
    if (listeners_.empty()) {
        listenerPose_ = {};
    } else {
        // The listener registered first wins; when it unregisters, the next one in order takes
        // over.
        const Transform& t = listeners_.front()->transform();
        listenerPose_ = {t.position(), t.rotation()};
    }
    // Both gains lie in 0 to 1 and multiply: 0.5 from the game and 0.5 from the player give 0.25.
    output_->SetMasterGain(AudioListener::volume() * AudioListener::playerGain());
    // Index loop: nothing here adds sources, but stay safe if a sync ever does.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Sync(listenerPose_);
}

void AudioSystem::OnEndFrame(World& /*world*/) {
    SyncAll();
}

void AudioSystem::OnSceneLoaded(World& /*world*/) {
    output_->ReleaseUnusedClips();
}

void AudioSystem::OnApplicationPause(World& /*world*/, bool paused) {
    output_->SetPaused(paused);
}

bool AudioSystem::RenderLoopback(std::span<float> interleavedStereo) {
    if (output_->kind() != AudioBackend::Loopback) return false;
    // Field changes made since the last frame end are applied first, so the rendered samples
    // include them.
    SyncAll();
    return output_->Render(interleavedStereo);
}

}  // namespace ks
