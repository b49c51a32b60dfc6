/*
 * Hands a grid of ground samples to a terrain collider on a new object in the world.
 */
#include "engine/core/world.h"
#include "engine/physics/terrain_collider.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {

ks::GameObject& BuildGroundCollider(ks::World& world, const TrackGround& ground, GroundSamples samples) {
    const GroundRect& g = ground.layout().ground;
    ks::TerrainHeights field;
    field.cellSizeX = field.cellSizeZ = samples.spacing;
    field.samplesX = samples.samplesX;
    field.samplesZ = samples.samplesZ;
    // The heights are moved, not copied, so samples.heights must not be read below here.
    field.heights = std::move(samples.heights);
    // The collider's object sits at the field's corner.
    ks::GameObject& go = world.CreateObject("TerrainCollider");
    // y stays 0 because the samples already hold world heights.
    go.transform().SetPosition({g.xMin, 0.0f, g.zMin});
    go.AddComponent<ks::TerrainCollider>().SetHeightField(std::move(field));
    return go;
}

}  // namespace kickstand
