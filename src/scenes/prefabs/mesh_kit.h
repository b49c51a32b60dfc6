#pragma once
// Many primitives merged into one mesh, so a model of dozens of parts costs a handful of draw calls:
// one kit per material.

#include <memory>
#include <string>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/render/mesh.h"

namespace kickstand {

class MeshKit {
public:
    /// A part placed by position, rotation and scale in the kit's space.
    MeshKit& Add(const ks::Mesh& part, ks::Vector3 position,
                 ks::Quaternion rotation = ks::Quaternion::identity(),
                 ks::Vector3 scale = ks::Vector3::one());
    /// A box of this thickness (m) from one point to another, its up side facing `up`.
    MeshKit& Beam(ks::Vector3 from, ks::Vector3 to, ks::Vector3 thickness,
                  ks::Vector3 up = ks::Vector3::up());
    /// A cylinder of this radius from one point to another.
    MeshKit& Tube(ks::Vector3 from, ks::Vector3 to, float radius, int segments = 12);
    bool empty() const { return mesh_.vertexCount() == 0; }
    /// The merged mesh (the kit starts empty again).
    std::shared_ptr<ks::Mesh> Build(std::string name);

private:
    ks::Mesh mesh_;
};

}  // namespace kickstand
