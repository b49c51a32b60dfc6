#pragma once
// The TestTrack's ground as the player sees it and as the wheels feel it: one set of height
// samples, drawn as grass tiles with levels of detail and collided with. (Two files: the render
// and physics layers each have a height-field type of the same name.)

#include <vector>

#include "engine/render/terrain_tiles.h"

namespace ks {
class World;
class GameObject;
}  // namespace ks

namespace kickstand {

class TrackGround;

/// The ground's heights on its grid, sampled once for the drawn tiles and the collider alike.
struct GroundSamples {
    int samplesX = 0, samplesZ = 0;
    float spacing = 1.0f;
    /// Row by row from the ground's xMin, zMin corner (m).
    std::vector<float> heights;
    float At(int ix, int iz) const { return heights[static_cast<std::size_t>(iz * samplesX + ix)]; }
};
GroundSamples SampleGround(const TrackGround& ground);

/// The ground's samples and its drawn tiles: the slow part of the ground, made without a world.
struct GroundMade {
    GroundSamples samples;
    ks::TerrainTileSet tiles;
};
GroundMade MakeGround(const TrackGround& ground);
/// Starts MakeGround for the TestTrack's layout on a worker thread.
void PrepareGround();
/// What PrepareGround made for this ground's layout, taken once; else made now.
GroundMade TakeGround(const TrackGround& ground);

/// The drawn terrain, grass-textured: these tiles, made from these samples.
ks::GameObject& BuildGroundMesh(ks::World& world, const TrackGround& ground, const GroundSamples& samples,
                                ks::TerrainTileSet tiles);
/// Starts the TestTrack's ground (MakeGround) and its grass surface on worker threads, for the build
/// that follows.
void PrepareGroundMesh();
/// The terrain collider, the same samples.
ks::GameObject& BuildGroundCollider(ks::World& world, const TrackGround& ground, GroundSamples samples);

}  // namespace kickstand
