/*
 * Sets both sides of the pairs to opposite states in one pass each, without remembering the
 * language, so callers can repeat it every tick.
 */
#include "menus/language_pairs.h"

namespace kickstand {

void ApplyLanguage(int language, std::span<const ks::Handle<ks::GameObject>> english,
                   std::span<const ks::Handle<ks::GameObject>> spanish, int keep) {
    if (language != kEnglish && language != kSpanish) return;
    const bool englishShown = language == kEnglish;
    auto set = [](std::span<const ks::Handle<ks::GameObject>> side, int keepIndex, bool active) {
        for (std::size_t i = 0; i < side.size(); ++i) {
            // With `keep` at -1 no index matches and every slot is handled; with 47 the slot 47 is
            // skipped on both sides.
            if (static_cast<int>(i) == keepIndex) continue;
            if (ks::GameObject* o = side[i].get()) o->SetActive(active);
        }
    };
    set(english, keep, englishShown);
    set(spanish, keep, !englishShown);
}

}  // namespace kickstand
