/*
 * Wraps adding a collider or Rigidbody component and setting its dimensions or mass; every call
 * adds a new component, so repeated calls on one object stack up.
 */
#include "scenes/prefabs/collider_parts.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace kickstand::ColliderParts {

// The centre is an offset in the object's own space, zero by default.
void AddBox(ks::GameObject& object, ks::Vector3 size, ks::Vector3 center) {
    ks::BoxCollider& box = object.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
}

void AddCapsule(ks::GameObject& object, float radius, float height) {
    ks::CapsuleCollider& capsule = object.AddComponent<ks::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
}

// Takes both arrays by value and moves them on, so a caller done with its own can move them in and
// avoid a copy.
void AddMesh(ks::GameObject& object, std::vector<ks::Vector3> vertices, std::vector<uint32_t> triangles) {
    object.AddComponent<ks::MeshCollider>().SetMesh(std::move(vertices), std::move(triangles));
}

void AddBody(ks::GameObject& object, float mass) {
    object.AddComponent<ks::Rigidbody>().SetMass(mass);
}

}  // namespace kickstand::ColliderParts
