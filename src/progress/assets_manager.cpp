/*
 * Resolves a name to a registered template or, failing that, to the text of a data file, and
 * remembers the outcome. GetAsset asks its cache first and calls Load once per name, so a template
 * registered after its name was looked up stays unseen.
 */
#include "progress/assets_manager.h"

#include <vector>

#include "engine/core/resources.h"

namespace kickstand {

namespace {

// Built on first call, so registering works even during static initialisation.
std::unordered_map<std::string, ks::Prefab>& RegisteredTemplates() {
    static std::unordered_map<std::string, ks::Prefab> templates;
    return templates;
}

PackagedAsset Load(const std::string& path) {
    PackagedAsset asset;
    const auto& templates = RegisteredTemplates();
    // A template wins over a data file of the same name.
    if (const auto it = templates.find(path); it != templates.end()) {
        asset.prefab = it->second;
        return asset;
    }
    // Names come without an extension, as resources are asked for; a name with one is tried as given.
    for (const std::string& name : std::vector<std::string>{path + ".json", path}) {
        if (!ks::Resources::Resolve(name)) continue;
        if (auto text = ks::Resources::ReadText(name)) {
            asset.text = std::move(text).value();
            return asset;
        }
    }
    return asset;
}

}  // namespace

// The name is taken out first because the same call moves the prefab away.
void AssetsManager::RegisterTemplate(ks::Prefab prefab) {
    std::string name = prefab.name;
    RegisteredTemplates().insert_or_assign(std::move(name), std::move(prefab));
}

std::shared_ptr<const PackagedAsset> AssetsManager::GetAsset(std::string_view path) {
    const std::string key(path);
    if (const auto it = assetsCache.find(key); it != assetsCache.end()) return it->second;
    auto asset = std::make_shared<const PackagedAsset>(Load(key));
    assetsCache.emplace(key, asset);
    return asset;
}

}  // namespace kickstand
