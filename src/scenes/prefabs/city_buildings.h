#pragma once
// Buildings of the City: boxes whose walls carry a facade of window bays in metres (a bay every 4 m,
// a floor every 3.5 m), one shared material for all of them, and a window emission map that the
// day-night cycle lights.

#include <memory>

#include "engine/core/vector3.h"
#include "engine/render/mesh.h"

namespace ks {
class Material;
class Texture2D;
}  // namespace ks

namespace kickstand {

struct BuildingsLook {
    /// Shared by every building: its "_EmissionColor" is the day-night cycle's to fade.
    std::shared_ptr<ks::Material> material;
    /// Lit windows (some bays stay dark), for "_EmissionMap".
    std::shared_ptr<ks::Texture2D> windows;
};

BuildingsLook MakeBuildingsLook();

/// Adds a building standing on y = base, its footprint centred at (x, z), to a block's mesh.
void AddBuilding(ks::Mesh& block, ks::Vector3 footCentre, ks::Vector3 size);

}  // namespace kickstand
