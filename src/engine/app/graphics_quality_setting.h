#pragma once
// The player's graphics quality, saved as "graphics_quality" (0 Low, 1 Medium, 2 High) for the
// options panel. Without a saved choice a software rasteriser starts on Low and a GPU on High;
// --quality chooses for one run and leaves the saved choice alone.

#include "engine/app/app_options.h"
#include "engine/render/graphics_quality.h"

namespace ks {

inline constexpr const char* kGraphicsQualityKey = "graphics_quality";

/// The level this run draws at. A stored value that is not a level is logged and ignored.
GraphicsQuality ChooseGraphicsQuality(const AppOptions& options, bool softwareRasteriser);
/// Saves the player's choice (the options panel).
void SaveGraphicsQuality(GraphicsQuality quality);

}  // namespace ks
