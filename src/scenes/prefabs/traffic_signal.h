#pragma once
// A traffic-light head on its post: red, yellow and green lamp objects (switched by the crossing's
// TrafficLightControl) in a dark housing; the post and housing go into the scene's static mesh.

#include <memory>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "world/light_box.h"

namespace ks {
class Material;
class Mesh;
class World;
}  // namespace ks

namespace kickstand {

class MeshKit;

struct TrafficSignalLook {
    std::shared_ptr<ks::Mesh> lamp;
    std::shared_ptr<ks::Material> red, yellow, green;
};

TrafficSignalLook MakeTrafficSignalLook();

/// A head on a post standing at `foot`, its lamps facing `facing` (towards the traffic it serves).
lightBox BuildSignalHead(ks::World& world, const TrafficSignalLook& look, MeshKit& posts, ks::Vector3 foot,
                         ks::Quaternion facing);

}  // namespace kickstand
