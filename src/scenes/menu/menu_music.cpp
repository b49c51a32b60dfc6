#include "scenes/menu/menu_music.h"

#include <cmath>
#include <future>
#include <vector>

#include "engine/core/mathf.h"

namespace kickstand {

namespace {

float Note(int semitonesFromA3) {
    return 220.0f * std::pow(2.0f, static_cast<float>(semitonesFromA3) / 12.0f);
}

}  // namespace

ks::AudioClipPtr MakeMenuMusic(int sampleRate) {
    // A minor, F, C, G: two seconds each, as semitones from A3.
    const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    const float chordSeconds = 2.0f;
    const int frames = static_cast<int>(chordSeconds * 4.0f * static_cast<float>(sampleRate));
    const float rate = static_cast<float>(sampleRate);
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    const float twoPi = 2.0f * ks::Mathf::PI;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const int c = std::min(3, static_cast<int>(t / chordSeconds));
        const float inChord = t - static_cast<float>(c) * chordSeconds;
        // The pad swells in and out with each chord, so the loop point falls in a trough.
        const float swell = std::sin(ks::Mathf::PI * inChord / chordSeconds);
        float pad = 0.0f;
        for (int n : chords[c])
            pad += std::sin(twoPi * Note(n - 12) * t) + 0.3f * std::sin(twoPi * Note(n) * t);
        pad *= 0.06f * swell;
        // Arpeggio: eighth notes over the chord, an octave up, each a plucked decay.
        const float step = 0.25f;
        const int k = static_cast<int>(inChord / step);
        const float inNote = inChord - static_cast<float>(k) * step;
        const int n = chords[c][k % 3] + (k % 6 >= 3 ? 12 : 0);
        const float pluck = std::exp(-inNote * 9.0f) * std::min(1.0f, inNote * 400.0f);
        const float arp =
            0.10f * pluck * (std::sin(twoPi * Note(n + 12) * t) + 0.25f * std::sin(twoPi * Note(n + 24) * t));
        const float pan = (k % 2 == 0) ? 0.35f : -0.35f;
        out[static_cast<std::size_t>(i) * 2] = pad + arp * (1.0f - pan);
        out[static_cast<std::size_t>(i) * 2 + 1] = pad + arp * (1.0f + pan);
    }
    return ks::AudioClip::Create("MenuMusic", std::move(out), 2, sampleRate);
}

namespace {
std::shared_future<ks::AudioClipPtr>& SharedMusic() {
    static std::shared_future<ks::AudioClipPtr> music =
        std::async(std::launch::async, [] { return MakeMenuMusic(); }).share();
    return music;
}
}  // namespace

void StartMenuMusic() {
    SharedMusic();
}

const ks::AudioClipPtr& MenuMusic() {
    return SharedMusic().get();
}

}  // namespace kickstand
