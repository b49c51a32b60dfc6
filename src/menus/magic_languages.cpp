/*
 * Button presses change only the fields; Update applies the language every tick and writes the
 * choice to the saved preferences after a short delay. MagicLanguages1 reads the same stored
 * language once and only applies it.
 */
#include "menus/magic_languages.h"

#include "engine/core/time.h"
#include "menus/language_pairs.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void MagicLanguages::Awake() {
    RegisterOperation("español", &MagicLanguages::español);
    RegisterOperation("ingles", &MagicLanguages::ingles);
    langaugeINT = SavedPrefs::GetInt(keys::kLanguage, 0);
    first = SavedPrefs::GetInt(keys::kFirst, 0);
}

void MagicLanguages::español(const std::string& /*ignored*/) {
    langaugeINT = kSpanish;
    StartSave = 1;
    first = 1;
}

void MagicLanguages::ingles(const std::string& /*ignored*/) {
    langaugeINT = kEnglish;
    StartSave = 1;
    first = 1;
}

void MagicLanguages::Update() {
    // The count is in scaled time and a second press does not restart it, so the save takes
    // whichever language is current when the delay ends.
    if (StartSave == 1) FloatSave += ks::Time::deltaTime();
    if (FloatSave >= kSaveDelay) {
        SavedPrefs::SetInt(keys::kLanguage, langaugeINT);
        SavedPrefs::SetInt(keys::kFirst, first);
        SavedPrefs::Save();
        FloatSave = 0.0f;
        StartSave = 0;
    }
    ApplyLanguage(langaugeINT, TextING, TextESP, kUntouchedPair);
    // Repeated every tick, so the panel also stays hidden when `first` was loaded as 1.
    if (first == 1 && PanelInitial) PanelInitial->SetActive(false);
}

void MagicLanguages1::Awake() {
    langaugeINT = SavedPrefs::GetInt(keys::kLanguage, 0);
}

void MagicLanguages1::Update() {
    // The empty Spanish slot needs no special case, because ApplyLanguage skips unset handles.
    ApplyLanguage(langaugeINT, TextING, TextESP);
}

}  // namespace kickstand
