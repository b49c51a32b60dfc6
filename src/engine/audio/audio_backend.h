#pragma once
// Which back end plays the game's sounds.

#include <optional>
#include <string_view>

namespace ks {

enum class AudioBackend {
    Auto,      ///< the sound device if one opens, else Silent (with one log line)
    Device,    ///< the sound device; Silent with one log line when it cannot be opened
    Silent,    ///< no device: sources still keep time, play and end as if heard
    Loopback,  ///< renders into memory on request (tests); Silent where OpenAL lacks ALC_SOFT_loopback
};

const char* ToString(AudioBackend backend);
/// "auto", "device", "silent", "loopback" (any case); nullopt for anything else.
std::optional<AudioBackend> ParseAudioBackend(std::string_view text);

}  // namespace ks
