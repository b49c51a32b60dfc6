#pragma once
// Every translatable text is an English object and a Spanish object; the language keeps one of each
// pair active.

#include <span>

#include "engine/core/game_object.h"

namespace kickstand {

/// Stored language values.
inline constexpr int kEnglish = 0;
inline constexpr int kSpanish = 1;

/// Language 0 activates the English objects and deactivates the Spanish ones, 1 the reverse; any other
/// value changes nothing. Unset or destroyed slots are skipped, and so is the pair `keep` (-1: none).
void ApplyLanguage(int language, std::span<const ks::Handle<ks::GameObject>> english,
                   std::span<const ks::Handle<ks::GameObject>> spanish, int keep = -1);

}  // namespace kickstand
