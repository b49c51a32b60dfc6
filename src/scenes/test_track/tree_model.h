#pragma once
// The TestTrack's tree: a trunk and a crown of two blobs, light or dark, and the card that stands
// in for the whole tree far away. One model for every tree; each tree is a scaled, turned copy.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kickstand {

/// (m) trunk height of a tree of size 1.
inline constexpr float kTreeTrunkHeight = 2.2f;

struct TreeModel {
    std::shared_ptr<ks::Mesh> trunk, crown, card;
    std::shared_ptr<ks::Material> trunkMaterial;
    /// Light and dark leaves, and the cards painted in each.
    std::shared_ptr<ks::Material> crownMaterials[2];
    std::shared_ptr<ks::Material> cardMaterials[2];
};

TreeModel MakeTreeModel();

}  // namespace kickstand
