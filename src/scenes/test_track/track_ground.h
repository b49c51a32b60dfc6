#pragma once
// The TestTrack's ground as the player sees it and as the wheels feel it: one height field, drawn
// with grass and collided with. (Two files: the render and physics layers each have a height-field
// type of the same name.)

namespace ks {
class World;
class GameObject;
}  // namespace ks

namespace kickstand {

class TrackGround;

/// The drawn terrain, grass-textured.
ks::GameObject& BuildGroundMesh(ks::World& world, const TrackGround& ground);
/// The terrain collider, the same samples.
ks::GameObject& BuildGroundCollider(ks::World& world, const TrackGround& ground);

}  // namespace kickstand
