#pragma once
// A clip: immutable PCM samples shared by every source that plays them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ks {

class AudioClip;
/// Clips are shared and never change once made, so sources and the device can hold them freely.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// A clip of interleaved float samples in [-1, 1]. channels is 1 (mono) or 2 (stereo, left first);
    /// the sample count must be a whole number of frames. Throws std::invalid_argument otherwise.
    static AudioClipPtr Create(std::string name, std::vector<float> interleavedSamples, int channels,
                               int frequency);
    /// The same from signed 16-bit samples (full scale 32768).
    static AudioClipPtr CreateFromPcm16(std::string name, std::span<const std::int16_t> interleavedSamples,
                                        int channels, int frequency);
    /// Reads a WAV file; on a missing or malformed file logs an error naming it and returns nullptr.
    static AudioClipPtr LoadWav(const std::string& path);

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Sample rate (Hz).
    int frequency() const { return frequency_; }
    /// Samples per channel.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Duration (s).
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    /// Interleaved float samples.
    std::span<const float> samples() const { return samples_; }
    /// Unique for the life of the process (the device caches uploaded clips by it).
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    std::uint64_t id_;
};

}  // namespace ks
