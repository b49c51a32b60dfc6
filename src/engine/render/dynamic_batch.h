#pragma once
// Small meshes that share a material but not a mesh (the parts of a bike and its rider) are put
// together on the CPU each frame, already placed in the world, and drawn in one call: a few
// thousand vertices cost less to move than a draw call each costs the driver.

#include <cstdint>
#include <vector>

#include "engine/core/matrix4x4.h"
#include "engine/render/mesh.h"

namespace ks {

/// Meshes with more vertices than this are drawn on their own.
inline constexpr int kDynamicBatchVertexLimit = 3000;

class DynamicBatch {
public:
    DynamicBatch();
    ~DynamicBatch();
    DynamicBatch(const DynamicBatch&) = delete;
    DynamicBatch& operator=(const DynamicBatch&) = delete;

    void Begin();
    /// Adds a mesh (its CPU copy) placed by a matrix.
    void Add(const Mesh& mesh, const Matrix4x4& model);
    /// Uploads what was added and draws it (model attributes as identity); returns the triangles.
    int Draw();

private:
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
    };
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> colors_;
    std::vector<uint32_t> indices_;
    unsigned vao_ = 0, vertexBuffer_ = 0, colorBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace ks
