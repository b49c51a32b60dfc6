#pragma once
// Trees drawn as camera-facing sprites: one upright quad with a painted tree, turned about the
// vertical towards the main camera, and a thin trunk collider.

#include <memory>

#include "engine/core/vector3.h"

namespace ks {
class GameObject;
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

/// An upright quad `width` across and `height` tall, its foot at the origin lifted by `footOffset` ×
/// height (0: standing on its foot, 0.5: centred), facing +z, drawn from both sides.
std::shared_ptr<ks::Mesh> BillboardQuad(float width, float height, float footOffset = 0.0f);

struct BillboardTreeLook {
    std::shared_ptr<ks::Mesh> quad;
    std::shared_ptr<ks::Material> material;
};

BillboardTreeLook MakeBillboardTreeLook();

ks::GameObject& BuildBillboardTree(ks::World& world, const BillboardTreeLook& look, ks::Vector3 foot,
                                   float scale);

}  // namespace kickstand
