/*
 * Settles the drawing level in a fixed order: the run's own option, then the saved preference,
 * then a default that depends on whether rendering is done in software.
 */
#include "engine/app/graphics_quality_setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs.h"

namespace ks {

GraphicsQuality ChooseGraphicsQuality(const AppOptions& options, bool softwareRasteriser) {
    if (const auto q = ParseQuality(options.quality)) return *q;
    const GraphicsQuality fallback = softwareRasteriser ? GraphicsQuality::Low : GraphicsQuality::High;
    if (!Prefs::HasKey(kGraphicsQualityKey)) return fallback;
    const int stored = Prefs::GetInt(kGraphicsQualityKey, static_cast<int>(fallback));
    // The bad number stays in the store, so the warning comes back in later runs until a choice is
    // saved.
    if (const auto q = QualityFromIndex(stored)) return *q;
    Log::Warning("render: stored " + std::string(kGraphicsQualityKey) + " " + std::to_string(stored) +
                 " is not 0, 1 or 2; drawing at " + QualityName(fallback));
    return fallback;
}

void SaveGraphicsQuality(GraphicsQuality quality) {
    Prefs::SetInt(kGraphicsQualityKey, static_cast<int>(quality));
}

}  // namespace ks
