/*
 * Turns the packaged JSON into two views of one table: the entries in file order, and a dictionary
 * per entry for lookups. Construction loads the packaged resource, and LoadPackaged passes its
 * text to Load, which does the parsing. Load clears both views first and fills them only after the
 * whole document has been read, so a failure leaves them both empty rather than half filled.
 */
#include "menus/json_data_manager.h"

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "progress/assets_manager.h"

namespace kickstand {

JsonDataManager::JsonDataManager() {
    LoadPackaged();
}

bool JsonDataManager::LoadPackaged() {
    const auto asset = AssetsManager::Instance().GetAsset(kTextTableResource);
    if (!asset->text) {
        LocalizationData = {};
        LocalizationDic.clear();
        ks::Log::Warning(std::string("text table: no resource \"") + kTextTableResource +
                         "\" (data/UILanguageTextConfig.json); labels keep their scene texts");
        return false;
    }
    // The ".json" suffix only names the source in log messages.
    return Load(*asset->text, std::string(kTextTableResource) + ".json");
}

bool JsonDataManager::Load(std::string_view text, std::string_view source) {
    LocalizationData = {};
    LocalizationDic.clear();
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc.ok()) {
        ks::Log::Error("text table: " + doc.error() + "; labels keep their scene texts");
        return false;
    }
    const ks::JsonReader root(doc.value(), std::string(source));
    // Entries are gathered in a local model, so errors found part way through never reach the
    // members.
    JsonLocalizationModel model;
    for (const ks::JsonReader& entry : root.Array("AllData")) {
        LocalizationScenceDataModel scene;
        scene.ScenceName = entry.String("ScenceName", "");
        for (const ks::JsonReader& item : entry.Array("Data")) {
            LocalizationDataModel data;
            data.TextName = item.String("TextName");
            for (const ks::JsonReader& t : item.Array("TextLanguage"))
                data.TextLanguage.push_back(t.AsString());
            scene.Data.push_back(std::move(data));
        }
        model.AllData.push_back(std::move(scene));
    }
    // Reading errors are checked once, after the loops, through the root reader; one malformed
    // entry therefore rejects the whole table.
    if (!root.ok()) {
        root.LogErrors();
        ks::Log::Error("text table: " + std::string(source) + " is malformed; labels keep their scene texts");
        return false;
    }
    LocalizationData = std::move(model);
    for (std::size_t i = 0; i < LocalizationData.AllData.size(); ++i) {
        // Entries are keyed by position, not by ScenceName: the first is 0, the second 1. Indexing
        // creates the dictionary even for an entry without texts, so keys have no gaps.
        auto& dic = LocalizationDic[static_cast<int>(i)];
        for (const LocalizationDataModel& d : LocalizationData.AllData[i].Data) {
            // `emplace` does not overwrite, which is what keeps the first of two equal keys.
            // LocalizationData still holds both.
            if (!dic.emplace(d.TextName, d.TextLanguage).second)
                ks::Log::Warning("text table: " + std::string(source) + ": AllData[" + std::to_string(i) +
                                 "] (\"" + LocalizationData.AllData[i].ScenceName + "\") has \"" +
                                 d.TextName + "\" twice; the first one is kept");
        }
    }
    return true;
}

// The returned pointer refers into LocalizationDic, so it is valid only until the next Load or
// LoadPackaged clears the dictionaries. Copy the texts to keep them longer.
const JsonDataManager::Texts* JsonDataManager::FindLocalizationText(std::string_view TextName,
                                                                    int scenceID) const {
    const auto scene = LocalizationDic.find(scenceID);
    if (scene == LocalizationDic.end()) return nullptr;
    // The dictionary is keyed by std::string, so the view is copied into one for the search.
    const auto it = scene->second.find(std::string(TextName));
    return it == scene->second.end() ? nullptr : &it->second;
}

}  // namespace kickstand
