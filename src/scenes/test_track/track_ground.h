#pragma once
// The TestTrack's ground as the player sees it and as the wheels feel it: one set of height
// samples, drawn as grass tiles with levels of detail and collided with. (Two files: the render
// and physics layers each have a height-field type of the same name.)

#include <vector>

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

/// The drawn terrain, grass-textured.
ks::GameObject& BuildGroundMesh(ks::World& world, const TrackGround& ground, const GroundSamples& samples);
/// Starts the grass surface on a worker thread, for the BuildGroundMesh that follows.
void PrepareGroundMesh();
/// The terrain collider, the same samples.
ks::GameObject& BuildGroundCollider(ks::World& world, const TrackGround& ground, GroundSamples samples);

}  // namespace kickstand
