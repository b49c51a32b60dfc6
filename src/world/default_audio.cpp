/*
 * Answers each new collision with a random sound; a failed pick's SoundPickError passes on to the
 * caller.
 */
#include "world/default_audio.h"

#include "world/sound_picker.h"

namespace kickstand {

void defaultAudio::playAudio() {
    PlayRandomSound(audioEffects, index, kErrorPrefix);
}

void defaultAudio::OnCollisionEnter(const ks::Collision&) {
    playAudio();
}

}  // namespace kickstand
