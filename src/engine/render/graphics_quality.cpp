/*
 * Supplies the settings behind the three graphics quality levels. Loading starts from built-in
 * values and lays the JSON file's entries over them, level by level, so a file may name only what
 * it changes, and one that cannot be read still gives usable settings. Values outside their range
 * are pulled back into it, some with an error reported and some silently.
 */
#include "engine/render/graphics_quality.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace ks {

// These names are also the keys of the level objects in the JSON file and the words ParseQuality
// accepts, so changing one affects both.
const char* QualityName(GraphicsQuality q) {
    switch (q) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            return "high";
    }
    return "high";
}

std::optional<GraphicsQuality> ParseQuality(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // char. "HIGH" matches, but " high" does not, as spaces are not trimmed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
        if (lower == QualityName(q)) return q;
    return std::nullopt;
}

std::optional<GraphicsQuality> QualityFromIndex(int index) {
    if (index < 0 || index > 2) return std::nullopt;
    return static_cast<GraphicsQuality>(index);
}

QualityLevel DefaultQualityLevel(GraphicsQuality q) {
    // Whatever a case leaves out keeps QualityLevel's own default: Medium sets no distance scales,
    // and High no shadow distance.
    QualityLevel l;
    switch (q) {
        case GraphicsQuality::Low:
            l.shadowMapSize = 512;
            l.shadowDistance = 60.0f;
            l.shadowTaps = 1;
            l.lodDistanceScale = 0.7f;
            l.cardDistanceScale = 0.6f;
            l.anisotropy = 1.0f;
            l.trilinear = false;
            l.dynamicRenderScale = true;
            break;
        case GraphicsQuality::Medium:
            l.shadowMapSize = 1024;
            l.shadowDistance = 90.0f;
            l.shadowTaps = 1;
            l.anisotropy = 2.0f;
            l.dynamicRenderScale = true;
            break;
        case GraphicsQuality::High:
            l.shadowMapSize = 2048;
            l.lodDistanceScale = 1.5f;
            l.cardDistanceScale = 1.5f;
            break;
    }
    return l;
}

namespace {
// The level passed in supplies the fallback for each key and is returned with the file's values
// applied.
QualityLevel ReadLevel(const JsonReader& r, QualityLevel l) {
    l.shadowMapSize = r.Int("shadowMapSize", l.shadowMapSize);
    // 10000 is reported and becomes 8192.
    if (l.shadowMapSize < 64 || l.shadowMapSize > 8192) {
        r.AddError("shadowMapSize", "must lie between 64 and 8192");
        l.shadowMapSize = std::clamp(l.shadowMapSize, 64, 8192);
    }
    l.shadowDistance = std::max(r.Number("shadowDistance", l.shadowDistance), 0.0f);
    // Only 1 or 4 taps come out: 3 gives 1, and 9 gives 4.
    l.shadowTaps = r.Int("shadowTaps", l.shadowTaps) >= 4 ? 4 : 1;
    l.lodDistanceScale = std::max(r.Number("lodDistanceScale", l.lodDistanceScale), 0.1f);
    l.cardDistanceScale = std::max(r.Number("cardDistanceScale", l.cardDistanceScale), 0.1f);
    l.anisotropy = std::clamp(r.Number("anisotropy", l.anisotropy), 1.0f, 16.0f);
    l.trilinear = r.Bool("trilinear", l.trilinear);
    // Must be settled before renderScale, whose lower limit it is. With a minimum of 0.5, a
    // renderScale of 0.4 is reported and raised to 0.5.
    l.minRenderScale = std::clamp(r.Number("minRenderScale", l.minRenderScale), 0.25f, 1.0f);
    const float scale = r.Number("renderScale", l.renderScale);
    if (scale < l.minRenderScale || scale > 1.0f)
        r.AddError("renderScale", "must lie between minRenderScale and 1");
    l.renderScale = std::clamp(scale, l.minRenderScale, 1.0f);
    l.dynamicRenderScale = r.Bool("dynamicRenderScale", l.dynamicRenderScale);
    return l;
}
}  // namespace

GraphicsSettings LoadGraphicsSettings(std::string_view file) {
    GraphicsSettings settings;
    // The order matters, since the loop below picks each level by the enum's numeric value.
    settings.levels = {DefaultQualityLevel(GraphicsQuality::Low),
                       DefaultQualityLevel(GraphicsQuality::Medium),
                       DefaultQualityLevel(GraphicsQuality::High)};
    Result<nlohmann::json> doc = JsonFile::Load(file);
    if (!doc) {
        Log::Warning(doc.error() + "; using the built-in graphics quality levels");
        return settings;
    }
    const JsonReader root(*doc, std::string(file));
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        auto& level = settings.levels[static_cast<std::size_t>(q)];
        // A level without an object in the file keeps its built-in values.
        if (const std::optional<JsonReader> r = root.FindObject(QualityName(q))) level = ReadLevel(*r, level);
    }
    const int threads = root.Int("softwareRasteriserThreads", 0);
    if (threads < 0 || threads > 64) root.AddError("softwareRasteriserThreads", "must lie between 0 and 64");
    // The error above does not stop loading: 100 threads are reported and cut to 64, and a missing
    // key gives 0.
    settings.softwareRasteriserThreads = std::clamp(threads, 0, 64);
    root.LogErrors();
    return settings;
}

// Loads the whole file anew on each call and drops the thread count.
std::array<QualityLevel, 3> LoadQualityLevels(std::string_view file) {
    return LoadGraphicsSettings(file).levels;
}

}  // namespace ks
