#pragma once
// The City's fixed scenery: the road surface (ground tagged "Terrain"), raised blocks with kerbs,
// lane markings, building blocks each merged into one mesh (so culling works block by block), the
// plaza, lamp posts and the traffic-light crossings.

#include <vector>

#include "engine/core/game_object.h"
#include "scenes/city/city_layout.h"
#include "scenes/prefabs/city_buildings.h"

namespace ks {
class World;
}

namespace kickstand {

class TrafficLightControl;

/// A block between roads: its raised rectangle (m).
struct CityBlock {
    float x0, x1, z0, z1;
    bool plaza = false;
};

std::vector<CityBlock> CityBlocks(const CityLayout& layout);

/// The ground, roads, blocks, buildings and markings. Returns the buildings' shared look.
BuildingsLook BuildCityStreets(ks::World& world, const CityLayout& layout);
/// Lamp groups along the roads; their posts go into one static mesh.
std::vector<ks::Handle<ks::GameObject>> BuildCityLamps(ks::World& world, const CityLayout& layout);
/// A TrafficLightControl with four heads at every crossing, by crossing index.
std::vector<ks::Handle<TrafficLightControl>> BuildCityCrossings(ks::World& world, const CityLayout& layout);

}  // namespace kickstand
