#pragma once
// A traffic cone: a light rigid body that a bike knocks over, orange with a white band.

#include <memory>

#include "engine/core/vector3.h"

namespace ks {
class GameObject;
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

/// The shared look of every cone (one mesh, two materials' worth of vertex colours in one).
struct ConeLook {
    std::shared_ptr<ks::Mesh> mesh;
    std::shared_ptr<ks::Material> material;
};
ConeLook MakeConeLook();

/// A cone standing on the ground at `base`.
ks::GameObject& BuildTrafficCone(ks::World& world, const ConeLook& look, ks::Vector3 base, int number);

/// Cone mass (kg) and height (m).
inline constexpr float kConeMass = 3.0f;
inline constexpr float kConeHeight = 0.72f;

}  // namespace kickstand
