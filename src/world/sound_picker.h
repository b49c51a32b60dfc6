#pragma once
// Plays one sound picked at random from a list. An empty list or an empty entry raises an error whose
// text is the caller's prefix followed by what went wrong; the list is never read out of range.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace ks {
class AudioSource;
}

namespace kickstand {

class SoundPickError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Picks an index in [0, size), keeps it in `index`, clears that source's play-on-creation flag and
/// plays it.
void PlayRandomSound(const std::vector<ks::Handle<ks::AudioSource>>& sources, int& index, const char* prefix);

}  // namespace kickstand
