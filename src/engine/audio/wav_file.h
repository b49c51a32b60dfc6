#pragma once
// WAV files (RIFF/WAVE): integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo.

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace ks {

struct WavReadResult {
    /// The clip, named after the file's stem; nullptr when the file could not be read.
    AudioClipPtr clip;
    /// What was wrong, for the log ("no 'fmt ' chunk", "truncated data chunk", ...).
    std::string error;
};

/// Reads a WAV file. Never throws: a bad file gives a null clip and the reason.
WavReadResult ReadWav(const std::filesystem::path& path);

enum class WavEncoding {
    Pcm16,    ///< signed 16-bit integers (samples outside [-1, 1] are clipped)
    Float32,  ///< IEEE floats, exact
};

/// Writes the clip; false (and an error line in the log) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path,
              WavEncoding encoding = WavEncoding::Pcm16);

}  // namespace ks
