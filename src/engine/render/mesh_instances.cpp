/*
 * Both overloads append to one list in call order; nothing merges or rejects duplicate placements.
 */
#include "engine/render/mesh_instances.h"

namespace ks {

void MeshInstances::Add(const Matrix4x4& placement) {
    placements_.push_back(placement);
}

void MeshInstances::Add(Vector3 position, Quaternion rotation, Vector3 scale) {
    placements_.push_back(Matrix4x4::TRS(position, rotation, scale));
}

}  // namespace ks
