#pragma once
// A traffic car: a 1.2 t body on four wheel colliders, the wheels drawn by CarWheel, brake lamps in
// the body texture (each car switches its own material copy) and the sensors at the front bumper.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {
class Material;
class Mesh;
class Texture2D;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

class CarEngine;
struct CityCarTuning;

/// What cars of one colour share.
struct CityCarLook {
    std::shared_ptr<ks::Mesh> body;
    std::shared_ptr<ks::Mesh> wheel;
    std::shared_ptr<ks::Material> bodyMaterial;
    std::shared_ptr<ks::Material> wheelMaterial;
    std::shared_ptr<ks::Texture2D> textureNormal;
    std::shared_ptr<ks::Texture2D> textureBraking;
};

CityCarLook MakeCityCarLook(ks::Color paint);

/// (m) half the body's length: the bumpers are this far ahead of and behind the car's origin.
inline constexpr float kCityCarHalfLength = 2.15f;

/// A car named `name` at this pose, driving the waypoints under `path`.
CarEngine& BuildCityCar(ks::World& world, const std::string& name, const CityCarLook& look,
                        const CityCarTuning& tuning, ks::Transform& path, ks::Vector3 position,
                        ks::Quaternion rotation);

}  // namespace kickstand
