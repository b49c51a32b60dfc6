#pragma once
// The Showroom: a scene that shows what the renderer can do — terrain, a road with curbs, lit
// and shadowed boxes and wheels, a display bike on a turntable, trees fading into the sky's fog,
// a label in English, Spanish and Chinese, and a gauge with a rotated needle.

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace ks {

struct ShowroomSettings {
    /// Height samples along each side of the ground (the ground has 2 * (n - 1)^2 triangles).
    int terrainSamples = 129;
    /// Cells along each side of one ground tile (tiles out of view are not drawn).
    int terrainTileCells = 32;
    /// Trees scattered over the hills.
    int trees = 40;
    /// Extra crates around the plaza (for load tests).
    int extraCrates = 0;
};

/// Builds the scene's objects into the world.
void BuildShowroom(World& world, const ShowroomSettings& settings = {});
/// Registers "Showroom" and "ShowroomHeavy" (about 200,000 triangles and 300 objects, for benchmarks).
void RegisterShowroomScene(SceneRegistry& registry);

}  // namespace ks
