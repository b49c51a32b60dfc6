/*
 * Draws a random index, plays that source, and turns a standard exception on the way into one
 * SoundPickError with the caller's prefix.
 */
#include "world/sound_picker.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"

namespace kickstand {

void PlayRandomSound(const std::vector<ks::Handle<ks::AudioSource>>& sources, int& index,
                     const char* prefix) {
    try {
        // Comes before the draw, since [0, 0) holds no index.
        if (sources.empty()) throw std::out_of_range("the list of sounds is empty");
        index = ks::Random::Global().Range(0, static_cast<int>(sources.size()));
        ks::AudioSource& source = *sources[static_cast<std::size_t>(index)];
        source.playOnAwake = false;
        source.Play();
    } catch (const std::exception& e) {
        throw SoundPickError(std::string(prefix) + e.what());
    }
}

}  // namespace kickstand
