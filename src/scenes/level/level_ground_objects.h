#pragma once
// The Level's ground in the scene: the drawn tiles (culled one by one) and the collider, both from
// the one sampled grid.

namespace ks {
class World;
class GameObject;
}  // namespace ks

namespace kickstand {

class LevelGround;

/// Drawn samples are this many grid samples apart (the collider keeps every sample).
inline constexpr int kDrawnSampleStep = 2;
/// Cells of the drawn grid per tile along each side.
inline constexpr int kCellsPerTile = 64;

/// Tiles lower than this (m, mean height) look like the coast, higher than the other like rock.
inline constexpr float kCoastHeight = 8.0f;
inline constexpr float kRockHeight = 75.0f;

/// "LevelTerrain" with one child per tile.
ks::GameObject& BuildLevelGroundMesh(ks::World& world, const LevelGround& ground);
/// "LevelTerrainCollider".
ks::GameObject& BuildLevelGroundCollider(ks::World& world, const LevelGround& ground);

}  // namespace kickstand
