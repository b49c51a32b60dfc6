#pragma once
// A street lamp's light effects as one lightsControl group: a faint cone of light under the head, a
// point light, a flare and a halo that face the camera. The posts are the scene's static geometry.

#include <memory>

#include "engine/core/vector3.h"

namespace ks {
class GameObject;
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

struct StreetLampLook {
    std::shared_ptr<ks::Mesh> cone, sprite;
    std::shared_ptr<ks::Material> coneMaterial, flareMaterial, haloMaterial;
};

StreetLampLook MakeStreetLampLook();

/// (m) height of the lamp's head above the foot of its post.
inline constexpr float kLampHeight = 6.0f;

/// The effect group "StreetLamp" with its head at `head`; all four effects start off.
ks::GameObject& BuildStreetLamp(ks::World& world, const StreetLampLook& look, ks::Vector3 head);

}  // namespace kickstand
