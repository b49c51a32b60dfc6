#pragma once
// Colliders and bodies for scene builders, in one call each so the prefabs read as shapes.

#include <cstdint>
#include <vector>

#include "engine/core/vector3.h"

namespace ks {
class GameObject;
}

namespace kickstand::ColliderParts {

void AddBox(ks::GameObject& object, ks::Vector3 size, ks::Vector3 center = {});
/// A capsule standing along y.
void AddCapsule(ks::GameObject& object, float radius, float height);
/// A static triangle mesh (front faces clockwise, as drawn).
void AddMesh(ks::GameObject& object, std::vector<ks::Vector3> vertices, std::vector<uint32_t> triangles);
void AddBody(ks::GameObject& object, float mass);

}  // namespace kickstand::ColliderParts
