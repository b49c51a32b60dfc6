/*
 * Plays clips through a fixed pool of OpenAL sources, each handed out as a slot plus a generation,
 * so that an id kept after its voice ended finds nothing. Start takes a slot from free_, attaches
 * the clip's cached buffer, sends all settings and plays or holds; Update then sends just what
 * differs from the last values. Advance has to run regularly, because it returns voices that ran
 * out to free_. The global pause and a voice's own hold both end up in SetHeld.
 */
#include "engine/audio/openal_output.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace ks {

namespace {

ALCcontext* CreateContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = "OpenAL could not create a context (ALC error " + std::to_string(alcGetError(device)) + ")";
        return nullptr;
    }
    return context;
}

// The game's axes (x right, y up, z forward, left-handed) to OpenAL's right-handed ones, with the
// listener at the origin looking down OpenAL's -z.
void ToOpenAl(Vector3 p, ALfloat out[3]) {
    // A point 3 units ahead and 1 to the right, (1, 0, 3), becomes (1, 0, -3), which is ahead in
    // OpenAL too. Flipping one axis is what changes the handedness.
    out[0] = p.x;
    out[1] = p.y;
    out[2] = -p.z;
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(const std::string& deviceName, int voices,
                                                       std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "the default sound device did not open"
                                   : "the sound device \"" + deviceName + "\" did not open";
        return nullptr;
    }
    // No effect sends: the game uses no reverb or other effects, and each send costs OpenAL Soft
    // memory in every one of its voices (0.7 MB for the default two).
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = CreateContext(device, attributes, error);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the object owns device
    // and context, and its destructor closes both.
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, false, voices));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int rate, int voices, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no ALC_SOFT_loopback extension";
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) {
        error = "OpenAL lists ALC_SOFT_loopback but lacks its functions";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    if (!formatSupported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "the loopback device cannot render stereo floats at " + std::to_string(rate) + " Hz";
        return nullptr;
    }
    // Plain stereo panning and no limiter, so that what is rendered is what was asked for.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    ALCcontext* context = CreateContext(device, attributes, error);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto out = std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, true, voices));
    out->renderSamples_ = render;
    return out;
}

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context, bool loopback, int voices)
    : device_(device), context_(context), loopback_(loopback) {
    MakeCurrent();
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate_);
    // A sound card plays 16 bits: the device keeps its copy of every clip at half the size of floats.
    // Rendering into memory (tests that measure the signal) keeps the samples exact.
    floatBuffers_ = loopback_ && alIsExtensionPresent("AL_EXT_FLOAT32");
    canDetectDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect");
    // With a minimum distance of 2 and a maximum of 20, gain is 1 up to 2 units, 2/8 = 0.25 at 8,
    // and stays at 0.1 beyond 20.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Clears any older error, so that the check after the first alGenSources sees its own result.
    alGetError();
    voices_.reserve(static_cast<std::size_t>(std::max(voices, 1)));
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // the device allows fewer: use what we have
        // Positions count from the listener, which is why the listener's own place is never sent
        // to OpenAL.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        Voice v;
        v.source = source;
        voices_.push_back(v);
    }
    free_.reserve(voices_.size());
    // Filled backwards because slots are taken from the back: with 64 voices, a fresh pool gives
    // out slot 0 first and 63 last.
    for (std::size_t i = voices_.size(); i-- > 0;) free_.push_back(static_cast<std::uint32_t>(i));
}

OpenAlOutput::~OpenAlOutput() {
    MakeCurrent();
    // Sources go before buffers, as OpenAL refuses to delete a buffer still attached to a source.
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    // A context should not be current while it is destroyed, and the device can close only after
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenAlOutput::description() const {
    std::string what = "OpenAL loopback device";
    if (!loopback_) {
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        what = std::string("OpenAL device \"") + (name ? name : "?") + "\"";
    }
    return what + " at " + std::to_string(rate_) + " Hz, " + std::to_string(voices_.size()) + " voices";
}

// Start, Update and the other public methods that make AL calls go through this first; BufferFor,
// Send, SetHeld and Release count on their caller having done so.
void OpenAlOutput::MakeCurrent() const {
    // Contexts are process-wide in OpenAL; two worlds may each have one.
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// An id is matched by slot and generation: if slot 3 was released and taken again, its generation
// went from 1 to 2, and the old id {3, 1} gives null.
OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId id) {
    if (!id || id.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[id.slot];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const OpenAlOutput::Voice* OpenAlOutput::Find(VoiceId id) const {
    return const_cast<OpenAlOutput*>(this)->Find(id);
}

// Returns 0 when the upload fails. Failures are not cached, so the next Start of that clip tries
// again.
ALuint OpenAlOutput::BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
    const std::span<const float> samples = clip->samples();
    const bool stereo = clip->channels() == 2;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (floatBuffers_) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->frequency());
    } else {
        // The clamp comes before scaling, as a sample past full scale would not fit 16 bits: 1.5
        // becomes 32767, 0.5 becomes 16384 and -1 becomes -32767.
        std::vector<std::int16_t> pcm(samples.size());
        for (std::size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    }
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        if (!uploadFailureLogged_) {
            uploadFailureLogged_ = true;
            Log::Error("audio: OpenAL refused the clip \"" + clip->name() + "\" (AL error " +
                       std::to_string(err) + "); it stays silent");
        }
        return 0;
    }
    // The cache holds the clip weakly, so a buffer alone does not keep the clip's samples in
    // memory.
    buffers_.emplace(clip->id(), CachedBuffer{clip, buffer});
    return buffer;
}

VoiceId OpenAlOutput::Start(const AudioClipPtr& clip, double offsetSeconds, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) return {};
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return {};
    if (free_.empty()) {
        if (!busyLogged_) {
            busyLogged_ = true;
            Log::Warning("audio: all " + std::to_string(voices_.size()) +
                         " voices are playing; further sounds are dropped while they are");
        }
        return {};
    }
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    Voice& v = voices_[slot];
    v.active = true;
    v.clip = clip;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Forced, because v.sent still describes the slot's previous voice or mere defaults.
    Send(v, params, true);
    const double offset = std::clamp(offsetSeconds, 0.0, static_cast<double>(clip->length()));
    // Set before playing, so the first sound heard is already at the offset; a released source is
    // back at 0 and needs no call.
    if (offset > 0.0) alSourcef(v.source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    v.heldOffset = offset;
    // The voice's own wish stays in v.sent.held; v.held is the combined state, which lets
    // SetPaused tell the two apart later.
    v.held = params.held || paused_;
    if (!v.held) alSourcePlay(v.source);
    return {slot, v.generation};
}

void OpenAlOutput::Send(Voice& v, const VoiceParams& p, bool force) {
    VoiceParams& s = v.sent;
    const ALuint src = v.source;
    if (force || p.gain != s.gain) alSourcef(src, AL_GAIN, std::max(p.gain, 0.0f));
    // OpenAL takes no zero or negative pitch, so those play at normal speed.
    if (force || p.pitch != s.pitch) alSourcef(src, AL_PITCH, p.pitch > 0.0f ? p.pitch : 1.0f);
    if (force || p.loop != s.loop) alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (force || p.spatial != s.spatial || p.minDistance != s.minDistance || p.maxDistance != s.maxDistance) {
        alSourcef(src, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        alSourcef(src, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.0f));
        // A maximum below the minimum is raised to it: 5 and 3 give 5 and 5.
        alSourcef(src, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    }
    // Non-spatial voices count as sitting at the listener on both sides of the comparison, so a
    // moving emitter causes no calls for them.
    const Vector3 position = p.spatial ? p.relativePosition : Vector3{};
    if (force || position != (s.spatial ? s.relativePosition : Vector3{})) {
        ALfloat xyz[3];
        ToOpenAl(position, xyz);
        alSourcefv(src, AL_POSITION, xyz);
    }
    s = p;
}

void OpenAlOutput::SetHeld(Voice& v, bool held) {
    if (held == v.held) return;
    v.held = held;
    if (held) {
        alSourcePause(v.source);  // a voice that never started stays initial, keeping its offset
    } else {
        alSourcePlay(v.source);
    }
}

void OpenAlOutput::Update(VoiceId id, const VoiceParams& params) {
    Voice* v = Find(id);
    if (!v) return;
    MakeCurrent();
    Send(*v, params, false);
    SetHeld(*v, params.held || paused_);
}

void OpenAlOutput::Seek(VoiceId id, double offsetSeconds) {
    Voice* v = Find(id);
    if (!v) return;
    MakeCurrent();
    const double offset = std::clamp(offsetSeconds, 0.0, static_cast<double>(v->clip->length()));
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    v->heldOffset = offset;
}

void OpenAlOutput::Stop(VoiceId id) {
    if (!Find(id)) return;
    MakeCurrent();
    Release(id.slot);
}

void OpenAlOutput::Release(std::uint32_t slot) {
    Voice& v = voices_[slot];
    alSourceStop(v.source);
    // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
    alSourcei(v.source, AL_BUFFER, 0);
    // Back to the initial state: Offset relies on it to report heldOffset for a voice that starts
    // out held.
    alSourceRewind(v.source);
    v.active = false;
    v.held = false;
    v.clip.reset();
    // Makes every id given out for this voice stale. After 4294967295 the counter wraps to 0 and
    // is moved on to 1.
    if (++v.generation == 0) v.generation = 1;
    free_.push_back(slot);
}

bool OpenAlOutput::IsActive(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return false;
    if (v->held) return true;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state != AL_STOPPED;
}

double OpenAlOutput::Offset(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return 0.0;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // OpenAL has not begun this voice yet, so the offset asked for is what counts.
    if (state == AL_INITIAL) return v->heldOffset;
    if (state == AL_STOPPED) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlOutput::SetMasterGain(float gain) {
    MakeCurrent();
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlOutput::Advance(float /*unscaledDeltaTime*/) {
    MakeCurrent();
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        // Held voices are left alone and keep their slot however long the hold lasts.
        if (!v.active || v.held) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Release adds to free_ but leaves the size of voices_ as it is, so the walk can go on.
        if (state == AL_STOPPED) Release(slot);
    }
    if (canDetectDisconnect_ && !disconnectLogged_) {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            disconnectLogged_ = true;
            Log::Warning(
                "audio: the sound device was disconnected; sounds are silent until the game restarts");
        }
    }
}

void OpenAlOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    MakeCurrent();
    // When the pause ends, a voice whose own settings ask for a hold stays held; the others play
    // on.
    for (Voice& v : voices_)
        if (v.active) SetHeld(v, paused || v.sent.held);
}

void OpenAlOutput::ReleaseUnusedClips() {
    MakeCurrent();
    // Playing voices hold their clip, so an expired clip's buffer is attached to no source.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenAlOutput::Render(std::span<float> interleavedStereo) {
    if (!loopback_ || !renderSamples_) return false;
    // OpenAL counts frames, two floats each: 960 floats are 480 frames.
    renderSamples_(device_, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
    return true;
}

}  // namespace ks
