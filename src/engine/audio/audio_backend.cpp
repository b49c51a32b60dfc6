/*
 * Converts back end choices to their lower-case names and back; the parser compares against the
 * printed names, so both directions share one spelling.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ks {

const char* ToString(AudioBackend backend) {
    switch (backend) {
        case AudioBackend::Auto:
            return "auto";
        case AudioBackend::Device:
            return "device";
        case AudioBackend::Silent:
            return "silent";
        case AudioBackend::Loopback:
            return "loopback";
    }
    return "?";
}

std::optional<AudioBackend> ParseAudioBackend(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A back end left out of this list could be printed but not parsed.
    for (AudioBackend b :
         {AudioBackend::Auto, AudioBackend::Device, AudioBackend::Silent, AudioBackend::Loopback})
        if (lower == ToString(b)) return b;
    return std::nullopt;
}

}  // namespace ks
