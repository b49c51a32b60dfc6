/*
 * Each label fills itself once, at creation: Awake picks a key, asks LocalizedText for the
 * matching text and copies it into the label. Later changes to the table or the language flag do
 * not reach labels already filled.
 */
#include "menus/local_text.h"

#include <set>

#include "engine/core/log.h"
#include "menus/common_const.h"
#include "menus/json_data_manager.h"

namespace kickstand {

const std::string* LocalizedText(const std::string& textName, bool chinese) {
    const JsonDataManager::Texts* texts = JsonDataManager::Instance().FindLocalizationText(textName, 0);
    if (!texts) return nullptr;
    const std::size_t index = chinese ? 0 : 1;
    // An entry with one text serves Chinese (index 0) but is too short for index 1.
    if (texts->size() <= index) {
        static std::set<std::string> warned;
        if (warned.insert(textName).second)
            ks::Log::Warning("text table: \"" + textName + "\" has " + std::to_string(texts->size()) +
                             " texts, needs " + std::to_string(index + 1) + "; the label keeps its text");
        return nullptr;
    }
    return &(*texts)[index];
}

template <LocalTextKey KeyFrom>
void LocalTextOf<KeyFrom>::Awake() {
    isChinesization = CommonConst::Instance().isChinesization;
    textName = name();
    localText = GetComponent<ks::Text>();
    if (!localText) return;
    if constexpr (KeyFrom == LocalTextKey::LabelText) {
        // The key must be taken before the label's text is replaced below, since the two share the
        // same field.
        textName = localText->text;
        xx += textName + "\n";
    }
    if (const std::string* text = LocalizedText(textName, isChinesization)) localText->text = *text;
}

// The template's Awake is defined in this source file, so both variants are instantiated here for
// other files to link against.
template class LocalTextOf<LocalTextKey::ObjectName>;
template class LocalTextOf<LocalTextKey::LabelText>;

}  // namespace kickstand
