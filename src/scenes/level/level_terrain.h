#pragma once
// The Level's ground as data: broad height regions (plateau, basin, coast, hills, mountain) blended
// into each other, roads with their own height profile cut into them, and flat pads where a bike
// starts or a finish stands. Loaded from data/level/terrain.json and sampled into one height grid
// that both the drawn tiles and the collider use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace kickstand {

/// A height that changes linearly between two points and holds beyond them.
struct TerrainIncline {
    ks::Vector3 from;  // (x, height, z)
    ks::Vector3 to;
};

/// A broad area at one height (or an incline), fading into what lies under it.
struct TerrainRegion {
    std::string name;
    /// The outline in (x, z), any simple polygon (m).
    std::vector<ks::Vector2> outline;
    /// Ground height inside (m).
    float height = 0.0f;
    std::optional<TerrainIncline> incline;
    /// Distance outside the outline over which the region fades out (m).
    float blend = 50.0f;
    /// Amplitude of the gentle undulation inside the region (m); roads and pads stay exact.
    float roughness = 0.0f;
};

/// A road: its surface is flat across, at the height its centre line gives.
struct TerrainRoad {
    std::string name;
    /// Centre line points (x, surface height, z).
    std::vector<ks::Vector3> points;
    /// Surface width (m).
    float width = 10.0f;
    /// Embankment or cut on each side, over which the road meets the ground (m).
    float shoulder = 8.0f;
};

/// A flat disc of ground at a fixed height.
struct TerrainPad {
    std::string name;
    /// Centre with the ground's height as y.
    ks::Vector3 centre;
    float radius = 4.0f;
    float blend = 10.0f;
};

struct LevelTerrainData {
    /// The ground's extent (m).
    float xMin = -100.0f, xMax = 100.0f, zMin = -100.0f, zMax = 100.0f;
    /// Distance between height samples (m).
    float spacing = 2.0f;
    /// Height of the ground no region covers (m).
    float baseHeight = 0.0f;
    /// The sea's surface, drawn where the ground lies below it (m); none when absent.
    std::optional<float> seaLevel;
    std::vector<TerrainRegion> regions;
    std::vector<TerrainRoad> roads;
    std::vector<TerrainPad> pads;
};

/// Parses the terrain; errors name the source and the field and keep a flat default for what is bad.
LevelTerrainData ParseLevelTerrain(std::string_view text, std::string_view source);
/// The terrain in the game's data; a missing or broken file logs and gives a flat field.
LevelTerrainData LoadLevelTerrain(std::string_view resource = "level/terrain.json");

/// The sampled ground.
class LevelGround {
public:
    explicit LevelGround(const LevelTerrainData& data);

    float xMin() const { return xMin_; }
    float zMin() const { return zMin_; }
    float spacing() const { return spacing_; }
    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    float At(int ix, int iz) const { return heights_[static_cast<std::size_t>(iz) * samplesX_ + ix]; }
    const std::vector<float>& heights() const { return heights_; }
    /// The ground's height at x, z bilinear between the samples; clamped at the edges.
    float HeightAt(float x, float z) const;

private:
    float xMin_, zMin_, spacing_;
    int samplesX_, samplesZ_;
    std::vector<float> heights_;
};

}  // namespace kickstand
