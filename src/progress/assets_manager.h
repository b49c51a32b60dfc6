#pragma once
// Packaged resources loaded by name, cached for the life of the process. A resource is a template built
// in code and registered at start-up ("NoMoneyHintText", "ADManager"), or a data file read through the
// engine's Resources ("UILanguageTextConfig" finds data/UILanguageTextConfig.json). A miss is cached
// too: asking again for something absent costs nothing and finds nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/prefab.h"
#include "progress/singleton2.h"

namespace kickstand {

struct PackagedAsset {
    /// Set when the name is a registered template.
    std::optional<ks::Prefab> prefab;
    /// Set when the name is a data file: its whole text.
    std::optional<std::string> text;

    bool found() const { return prefab.has_value() || text.has_value(); }
};

class AssetsManager : public Singleton2<AssetsManager> {
public:
    /// Makes a template built in code loadable by its name (call at start-up, before any GetAsset).
    static void RegisterTemplate(ks::Prefab prefab);

    /// The asset under `path`, loaded on first use; never null (a miss has found() false).
    std::shared_ptr<const PackagedAsset> GetAsset(std::string_view path);

private:
    friend class Singleton2<AssetsManager>;
    AssetsManager() = default;

    std::unordered_map<std::string, std::shared_ptr<const PackagedAsset>> assetsCache;
};

}  // namespace kickstand
