/*
 * Places primitives and appends them, already transformed, to a single mesh that Build hands over.
 * Beam and Tube turn two end points into a centre, a rotation and a length, then go through Add.
 * Those three return the kit so calls can be chained; Build ends the chain and empties it.
 */
#include "scenes/prefabs/mesh_kit.h"

#include "engine/core/matrix4x4.h"
#include "engine/render/mesh_builder.h"

namespace kickstand {

namespace {
/// A rotation that turns +y onto the direction from `from` to `to` (for shapes built along y).
ks::Quaternion AlongY(ks::Vector3 direction, ks::Vector3 up) {
    // Build along z, then tip z onto y: LookRotation handles the up vector for us.
    const ks::Vector3 side = ks::Vector3::Cross(up, direction);
    // With up parallel to the direction, as for a vertical tube, the cross product vanishes and up
    // no longer fixes the roll, so world forward stands in.
    const ks::Vector3 safeUp = side.sqrMagnitude() < 1e-8f ? ks::Vector3::forward() : up;
    return ks::Quaternion::LookRotation(direction, safeUp) * ks::Quaternion::Euler(90.0f, 0.0f, 0.0f);
}
}  // namespace

MeshKit& MeshKit::Add(const ks::Mesh& part, ks::Vector3 position, ks::Quaternion rotation,
                      ks::Vector3 scale) {
    mesh_.Append(part, ks::Matrix4x4::TRS(position, rotation, scale));
    return *this;
}

MeshKit& MeshKit::Beam(ks::Vector3 from, ks::Vector3 to, ks::Vector3 thickness, ks::Vector3 up) {
    const ks::Vector3 d = to - from;
    const float length = d.magnitude();
    // Coincident ends add nothing, which also keeps d / length from dividing by zero.
    if (length < 1e-5f) return *this;
    static const std::shared_ptr<ks::Mesh> box = ks::MeshBuilder::Box();
    const ks::Vector3 side = ks::Vector3::Cross(up, d);
    const ks::Vector3 safeUp = side.sqrMagnitude() < 1e-8f ? ks::Vector3::forward() : up;
    return Add(*box, (from + to) * 0.5f, ks::Quaternion::LookRotation(d / length, safeUp),
               {thickness.x, thickness.y, length});
}

MeshKit& MeshKit::Tube(ks::Vector3 from, ks::Vector3 to, float radius, int segments) {
    const ks::Vector3 d = to - from;
    const float length = d.magnitude();
    if (length < 1e-5f) return *this;
    const std::shared_ptr<ks::Mesh> cylinder = ks::MeshBuilder::Cylinder(radius, length, segments);
    return Add(*cylinder, (from + to) * 0.5f, AlongY(d / length, ks::Vector3::up()));
}

std::shared_ptr<ks::Mesh> MeshKit::Build(std::string name) {
    auto out = std::make_shared<ks::Mesh>(std::move(mesh_));
    out->SetName(std::move(name));
    out->RecalculateBounds();
    // A moved-from mesh has no promised contents; a fresh one lets the kit be filled again.
    mesh_ = ks::Mesh();
    return out;
}

}  // namespace kickstand
