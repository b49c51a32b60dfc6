#pragma once
// The text table "UILanguageTextConfig" as read: scene entries, each with keyed texts in two languages
// (index 0 Chinese, index 1 the other language).

#include <string>
#include <vector>

namespace kickstand {

struct LocalizationDataModel {
    /// The lookup key.
    std::string TextName;
    /// [0] Chinese, [1] the other language.
    std::vector<std::string> TextLanguage;
};

struct LocalizationScenceDataModel {
    std::string ScenceName;
    std::vector<LocalizationDataModel> Data;
};

struct JsonLocalizationModel {
    std::vector<LocalizationScenceDataModel> AllData;
};

}  // namespace kickstand
