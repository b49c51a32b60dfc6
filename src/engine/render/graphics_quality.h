#pragma once
// The graphics quality levels, Low, Medium and High: what each costs the frame. The values live in
// data/graphics.json; a missing or bad file or field keeps the defaults here, with a log line.

#include <array>
#include <optional>
#include <string_view>

namespace ks {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

struct QualityLevel {
    /// Texels along the side of the sun's shadow map.
    int shadowMapSize = 1024;
    /// Reach of the sun's shadows from the camera (m): casters further away are left out.
    float shadowDistance = 120.0f;
    /// Shadow-map lookups per pixel: 1 hard edge, 4 soft.
    int shadowTaps = 4;
    /// Stretches the distances where ground tiles and meshes turn coarser (1 = as the scene set them).
    float lodDistanceScale = 1.0f;
    /// Stretches the distance where far copies (trees) become cards.
    float cardDistanceScale = 1.0f;
    /// Anisotropic texture filtering (1 = off; always off on a software rasteriser).
    float anisotropy = 4.0f;
    /// Textures blend two mipmap levels (else the nearest level: half the texels read).
    bool trilinear = true;
    /// Share of the window's pixels the 3D scene is drawn at (0.6 to 1); the interface is always full size.
    float renderScale = 1.0f;
    /// Lower the scale (down to minRenderScale) while frames run over budget, raise it back after.
    bool dynamicRenderScale = false;
    float minRenderScale = 0.6f;
};

/// "low", "medium", "high".
const char* QualityName(GraphicsQuality quality);
/// From a name (any case); nullopt for anything else.
std::optional<GraphicsQuality> ParseQuality(std::string_view name);
/// From the stored number (0 Low, 1 Medium, 2 High); nullopt for anything else.
std::optional<GraphicsQuality> QualityFromIndex(int index);

/// The built-in values of a level.
QualityLevel DefaultQualityLevel(GraphicsQuality quality);

struct GraphicsSettings {
    std::array<QualityLevel, 3> levels;
    /// Threads a software rasteriser (Mesa's llvmpipe) draws with; 0 leaves it to the driver, which
    /// takes every core. Fewer threads spend less CPU on waking and handing over work, for a slower
    /// frame.
    int softwareRasteriserThreads = 0;
};

/// The data file ("graphics.json": {"softwareRasteriserThreads": n, "low": {...}, "medium": {...},
/// "high": {...}}).
GraphicsSettings LoadGraphicsSettings(std::string_view file = "graphics.json");
/// Its three levels.
std::array<QualityLevel, 3> LoadQualityLevels(std::string_view file = "graphics.json");

}  // namespace ks
