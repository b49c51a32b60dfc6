#pragma once
// The menu's music, synthesised: a slow loop of four soft chords with a plucked arpeggio over them.

#include "engine/audio/audio_clip.h"

namespace kickstand {

/// Eight seconds that loop without a seam.
ks::AudioClipPtr MakeMenuMusic(int sampleRate = 44100);

/// Starts synthesising the menu's music on a worker thread (once per run).
void StartMenuMusic();
/// The menu's music, made once per run; waits for the synthesis StartMenuMusic began.
const ks::AudioClipPtr& MenuMusic();

}  // namespace kickstand
