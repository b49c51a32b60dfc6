#include "engine/core/world.h"
#include "engine/physics/terrain_collider.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {

ks::GameObject& BuildGroundCollider(ks::World& world, const TrackGround& ground) {
    const GroundRect& g = ground.layout().ground;
    ks::TerrainHeights field;
    field.cellSizeX = field.cellSizeZ = ground.layout().groundSpacing;
    field.samplesX = static_cast<int>((g.xMax - g.xMin) / field.cellSizeX) + 1;
    field.samplesZ = static_cast<int>((g.zMax - g.zMin) / field.cellSizeZ) + 1;
    field.heights.reserve(static_cast<std::size_t>(field.samplesX * field.samplesZ));
    for (int iz = 0; iz < field.samplesZ; ++iz)
        for (int ix = 0; ix < field.samplesX; ++ix)
            field.heights.push_back(ground.HeightAt(g.xMin + field.cellSizeX * static_cast<float>(ix),
                                                    g.zMin + field.cellSizeZ * static_cast<float>(iz)));
    // The collider's object sits at the field's corner.
    ks::GameObject& go = world.CreateObject("TerrainCollider");
    go.transform().SetPosition({g.xMin, 0.0f, g.zMin});
    go.AddComponent<ks::TerrainCollider>().SetHeightField(std::move(field));
    return go;
}

}  // namespace kickstand
