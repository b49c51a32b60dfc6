// Triangle meshes and height fields.

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/terrain_collider.h"

namespace ks {

// ---------------------------------------------------------------- mesh

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    // Trimming first lets the loop below read i + 1 and i + 2 without passing the end: 8 indices
    // become 6.
    if (indices.size() % 3 != 0) {
        Log::Warning("MeshCollider on \"" + name() + "\": " + std::to_string(indices.size()) +
                     " indices is not a whole number of triangles; the last " +
                     std::to_string(indices.size() % 3) + " are dropped");
        indices.resize(indices.size() - indices.size() % 3);
    }
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const bool inRange = indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
                             indices[i + 2] < vertices.size();
        if (!inRange) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                    indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
    if (dropped > 0)
        Log::Warning("MeshCollider on \"" + name() + "\": " + std::to_string(dropped) +
                     " triangles index past the " + std::to_string(vertices.size()) + " vertices; dropped");
    // All vertices are kept, even those no remaining triangle uses, so the indices need no
    // renumbering. The move has to follow the range checks and the warning, which read the vertex
    // count.
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

// The scale is baked into the points here, so a shape fits only the lossyScale it was built with.
physics::ColliderShape MeshCollider::BuildShape(Vector3 lossyScale, bool forMovingBody) const {
    physics::ColliderShape out;
    // Decided by triangles, not vertices: a mesh whose triangles were all dropped lands here even
    // if it is convex.
    if (indices_.empty()) {
        // Bullet cannot build an empty mesh; a tiny hull keeps the collider harmless.
        out.shape = std::make_unique<btConvexHullShape>();
        static_cast<btConvexHullShape&>(*out.shape).addPoint(btVector3(0, 0, 0));
        return out;
    }
    if (forMovingBody || convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // afterwards does it once, and getAabb depends on it.
        for (Vector3 v : vertices_) hull->addPoint(physics::ToBt(Vector3::Scale(v, lossyScale)), false);
        hull->recalcLocalAabb();
        btVector3 lo, hi;
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        // These bounds include Bullet's collision margin, so the volume comes out somewhat above
        // that of the tight box.
        const btVector3 e = hi - lo;
        out.volume = e.x() * e.y() * e.z();  // the bounding box: good enough to share mass
        btVector3 inertia;
        // Inertia grows linearly with mass, so the result for 1 kg can be multiplied by the real
        // mass later.
        hull->calculateLocalInertia(1.0f, inertia);
        out.inertiaPerKg = physics::ToKs(inertia);
        out.shape = std::move(hull);
        return out;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i < indices_.size(); i += 3) {
        mesh->addTriangle(physics::ToBt(Vector3::Scale(vertices_[indices_[i]], lossyScale)),
                          physics::ToBt(Vector3::Scale(vertices_[indices_[i + 1]], lossyScale)),
                          physics::ToBt(Vector3::Scale(vertices_[indices_[i + 2]], lossyScale)));
    }
    // The shape refers to the triangle mesh without copying it, so the mesh travels in the same
    // result and must live as long as the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
    out.mesh = std::move(mesh);
    return out;
}

// ---------------------------------------------------------------- terrain

void TerrainCollider::SetHeightField(TerrainHeights field) {
    // The checks form a chain, so only the first problem found is reported. The cell size test is
    // written as a negated "greater than" so that NaN fails it too.
    std::string problem;
    if (field.samplesX < 2 || field.samplesZ < 2) {
        problem = "needs at least 2 x 2 samples, has " + std::to_string(field.samplesX) + " x " +
                  std::to_string(field.samplesZ);
    } else if (field.heights.size() != static_cast<size_t>(field.samplesX) * field.samplesZ) {
        // The count was compared in size_t because a 32-bit product could overflow, as with 50000
        // x 50000 samples.
        problem = "has " + std::to_string(field.heights.size()) + " heights for " +
                  std::to_string(field.samplesX) + " x " + std::to_string(field.samplesZ) + " samples";
    } else if (!(field.cellSizeX > 0.0f) || !(field.cellSizeZ > 0.0f)) {
        problem = "cell sizes must be positive";
    } else if (std::any_of(field.heights.begin(), field.heights.end(),
                           [](float h) { return !std::isfinite(h); })) {
        problem = "holds a height that is not a finite number";
    }
    if (!problem.empty()) {
        Log::Warning("TerrainCollider on \"" + name() + "\": the height field " + problem +
                     "; using a flat 2 x 2 field");
        // Cell sizes below 1 are raised to 1 and larger ones are kept, so BuildShape still gets a
        // field with a real extent.
        field = TerrainHeights{2, 2, Mathf::Max(field.cellSizeX, 1.0f), Mathf::Max(field.cellSizeZ, 1.0f),
                            std::vector<float>(4, 0.0f)};
    }
    field_ = std::move(field);
    ShapeChanged();
}

// Uses neither the object's scale nor the moving-body flag; the extent comes from the cell sizes
// alone. The offset puts the first sample's corner at the object's origin: 5 samples spaced 2
// apart span 8, so x shifts by 4, and heights from 1 to 5 shift y by 3.
physics::ColliderShape TerrainCollider::BuildShape(Vector3, bool) const {
    physics::ColliderShape out;
    if (field_.heights.empty()) {
        // Not set yet: a flat unit field at the corner.
        static const float kFlat[4] = {0, 0, 0, 0};
        // Bullet keeps the pointer to the heights instead of copying them, which is why kFlat is
        // static.
        auto flat = std::make_unique<btHeightfieldTerrainShape>(2, 2, kFlat, 0.0f, 0.0f, 1, false);
        out.offset = {0.5f, 0.0f, 0.5f};
        out.shape = std::move(flat);
        return out;
    }
    // The shape will point into this copy, so the heights stay with the shape even if field_ is
    // replaced later. Moving the result keeps the vector's buffer and thus the pointer.
    out.heights = field_.heights;
    const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field_.samplesX, field_.samplesZ,
                                                             out.heights.data(), *lo, *hi, 1, false);
    // Samples are one unit apart before scaling, so the cell sizes act as the scale; y stays at 1
    // because the heights are already in final units.
    shape->setLocalScaling(btVector3(field_.cellSizeX, 1.0f, field_.cellSizeZ));
    shape->buildAccelerator();
    // Bullet centres the field on its bounding box.
    out.offset = {(field_.samplesX - 1) * field_.cellSizeX * 0.5f, (*lo + *hi) * 0.5f,
                  (field_.samplesZ - 1) * field_.cellSizeZ * 0.5f};
    out.shape = std::move(shape);
    return out;
}

}  // namespace ks
