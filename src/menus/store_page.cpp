/*
 * Reads the store page address on the first call and keeps it in a function static, so later calls
 * neither reread the file nor repeat the warning, and a changed file needs a restart.
 */
#include "menus/store_page.h"

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

const std::string& StorePageUrl() {
    static const std::string url = [] {
        ks::Result<nlohmann::json> doc = ks::JsonFile::Load(kSettingsFile);
        if (!doc.ok()) {
            ks::Log::Warning("settings: " + doc.error() + "; the rate button opens nothing");
            return std::string();
        }
        const ks::JsonReader r(doc.value(), kSettingsFile);
        std::string value = r.String("storePageUrl");
        if (r.LogErrors() > 0) return std::string();
        return value;
    }();
    return url;
}

}  // namespace kickstand
