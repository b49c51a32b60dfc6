#pragma once
// The text table, parsed once per process from the packaged resource "UILanguageTextConfig": for each
// scene entry (by its position, from 0) a dictionary from TextName to its texts.
//
// A table that is missing or malformed leaves every label as it is (logged once). A TextName twice in
// one entry is logged with the file, entry and key, and the first one is kept.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "menus/localization_models.h"
#include "progress/singleton2.h"

namespace kickstand {

inline constexpr const char* kTextTableResource = "UILanguageTextConfig";

class JsonDataManager : public Singleton2<JsonDataManager> {
public:
    using Texts = std::vector<std::string>;

    JsonLocalizationModel LocalizationData;
    std::map<int, std::unordered_map<std::string, Texts>> LocalizationDic;

    /// The texts of a key in a scene entry; null when the entry or the key is absent.
    const Texts* FindLocalizationText(std::string_view TextName, int scenceID) const;

    /// Replaces the table by one parsed from this text (`source` names it in logs); false when it
    /// could not be read, leaving the table empty.
    bool Load(std::string_view text, std::string_view source);
    /// Reads the packaged table again (tests that replaced it put it back).
    bool LoadPackaged();

private:
    friend class Singleton2<JsonDataManager>;
    JsonDataManager();
};

}  // namespace kickstand
