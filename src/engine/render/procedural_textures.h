#pragma once
// Textures drawn into pixels: ground and road surfaces, a checker, gauge dials and needles. Their
// pixels are freed once the renderer has uploaded them (releaseAfterUpload): draw on them before.

#include <cstdint>
#include <memory>

#include "engine/core/color.h"
#include "engine/render/texture2d.h"

namespace ks::ProceduralTextures {

/// Dark asphalt with fine grit; with markings, white edge lines and a dashed centre line along v
/// (the road ribbon runs v along its length, u across).
std::shared_ptr<Texture2D> Asphalt(int size = 256, bool markings = true, uint32_t seed = 1);
/// Muted meadow grass with patches, tileable.
std::shared_ptr<Texture2D> Grass(int size = 256, uint32_t seed = 2);
/// Start making that surface on a worker thread now; the first call of Asphalt or Grass with the same
/// arguments then takes it (the same pixels as one made on the spot) instead of making it.
void PrepareAsphalt(int size = 256, bool markings = true, uint32_t seed = 1);
void PrepareGrass(int size = 256, uint32_t seed = 2);
/// Surfaces prepared and not taken yet: work started for nothing, when a scene's preparation and its
/// build ask for different surfaces.
int PreparedWaiting();
std::shared_ptr<Texture2D> Checker(int size = 64, int cells = 8, Color a = Color::white(),
                                   Color b = Color(0.15f, 0.15f, 0.15f));

/// A round gauge face: a dark disc, a scale from startAngle to endAngle (degrees clockwise from
/// straight up), a major tick with its number every majorStep up to maxValue and minor ticks between.
struct DialSettings {
    int size = 256;
    float maxValue = 200.0f;
    float majorStep = 20.0f;
    int minorPerMajor = 4;
    float startAngle = -135.0f;
    float endAngle = 135.0f;
    Color face{0.08f, 0.09f, 0.11f, 0.92f};
    Color ticks{0.95f, 0.95f, 0.92f, 1.0f};
    Color redZone{0.9f, 0.15f, 0.1f, 1.0f};
    /// Values from here to maxValue get red ticks.
    float redFrom = 170.0f;
};
std::shared_ptr<Texture2D> DialFace(const DialSettings& settings = {});
/// A tapered needle pointing up (+v) from a hub at the texture's centre, on a clear background.
std::shared_ptr<Texture2D> Needle(int width = 32, int height = 256, Color color = Color(1.0f, 0.35f, 0.1f));

}  // namespace ks::ProceduralTextures
