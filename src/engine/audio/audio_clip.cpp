/*
 * Builds immutable audio clips from float samples, 16-bit samples or a WAV file. The 16-bit path
 * converts and then goes through Create, where the constructor rejects bad channel counts, rates
 * and sample counts by throwing, while a failed WAV load is logged and comes back as null.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <stdexcept>

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace ks {

namespace {
std::uint64_t NextClipId() {
    // Atomic, so clips made on several threads at once still get different ids; counting starts at
    // 1.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      id_(NextClipId()) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": " + std::to_string(channels_) +
                                    " channels; only mono (1) and stereo (2) are supported");
    if (frequency_ <= 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": sample rate " + std::to_string(frequency_) +
                                    " Hz is not positive");
    // Relies on the channel check above, which rules out a remainder by 0. Five stereo samples
    // leave 5 % 2 = 1 and throw; mono passes with any count.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": " + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> interleavedSamples, int channels,
                               int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleavedSamples), channels,
                                             frequency);
}

AudioClipPtr AudioClip::CreateFromPcm16(std::string name, std::span<const std::int16_t> interleavedSamples,
                                        int channels, int frequency) {
    std::vector<float> samples(interleavedSamples.size());
    // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(interleavedSamples[i]) / 32768.0f;
    return Create(std::move(name), std::move(samples), channels, frequency);
}

AudioClipPtr AudioClip::LoadWav(const std::string& path) {
    WavReadResult result = ReadWav(path);
    if (!result.clip) Log::Error("audio: cannot load \"" + path + "\": " + result.error);
    return result.clip;
}

}  // namespace ks
