#pragma once
// A jump ramp: a solid wedge whose top rises from the ground at its low edge to `height` at its far
// edge, drawn and collided with the same triangles.

#include <memory>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {
class GameObject;
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

struct RampShape {
    /// Across, up and along (m).
    float width = 4.0f;
    float height = 1.2f;
    float length = 7.0f;
};

/// The wedge in its own frame: low edge on the x axis at z = 0, rising along +z; outward normals.
std::shared_ptr<ks::Mesh> MakeRampMesh(const RampShape& shape);

ks::GameObject& BuildRamp(ks::World& world, const char* name, const RampShape& shape, ks::Vector3 lowEdge,
                          float yawDegrees, std::shared_ptr<ks::Material> material);

}  // namespace kickstand
