#pragma once
// The Level's ground in the scene: the drawn ground in LOD tiles (each culled and given a level of
// detail by its distance, the coarse levels kept under every road and pad) and the collider, both
// from the one sampled grid.

namespace ks {
class World;
class GameObject;
}  // namespace ks

namespace kickstand {

class LevelGround;
struct LevelTerrainData;

/// Drawn samples are this many grid samples apart (the collider keeps every sample).
inline constexpr int kDrawnSampleStep = 2;
/// Cells of the drawn grid per tile along each side.
inline constexpr int kCellsPerTile = 64;

/// Ground lower than this (m) looks like the coast, higher than the other like rock.
inline constexpr float kCoastHeight = 8.0f;
inline constexpr float kRockHeight = 75.0f;

/// "LevelTerrain", drawn by a `TerrainRenderer`; `terrain` gives the roads and pads to keep clear.
ks::GameObject& BuildLevelGroundMesh(ks::World& world, const LevelGround& ground,
                                     const LevelTerrainData& terrain);
/// "LevelTerrainCollider".
ks::GameObject& BuildLevelGroundCollider(ks::World& world, const LevelGround& ground);

}  // namespace kickstand
