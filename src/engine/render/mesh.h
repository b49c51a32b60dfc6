#pragma once
// Triangle geometry: positions, normals, texture coordinates and vertex colours, indexed.
// Meshes are shared between renderers through std::shared_ptr; the renderer uploads a mesh again
// whenever its version changes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace ks {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Positions in the mesh's local space (m).
    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Unit normals, one per vertex (empty until set or recalculated).
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    /// Per-vertex colours multiplied into the material colour; empty means white.
    const std::vector<Color>& colors() const { return colors_; }
    /// Three indices per triangle, clockwise seen from the front (the left-handed convention):
    /// the front normal is (b - a) x (c - a).
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<uint32_t> t);
    /// Removes every vertex and triangle.
    void Clear();

    int vertexCount() const { return released_ ? releasedVertices_ : static_cast<int>(vertices_.size()); }
    int triangleCount() const {
        return released_ ? releasedTriangles_ : static_cast<int>(triangles_.size() / 3);
    }

    /// Asks the renderer to free the CPU copy of the geometry once it is on the GPU, for meshes
    /// nothing reads again (ground tiles, scenery); bounds and counts stay.
    bool releaseAfterUpload = false;
    /// Frees the vertex and index arrays, keeping bounds, counts and version.
    void ReleaseCpuCopy();
    /// True once ReleaseCpuCopy ran: the arrays are empty, the GPU copy is the only one.
    bool cpuReleased() const { return released_; }

    /// Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    /// Box around every vertex (local space).
    const Bounds& bounds() const { return bounds_; }

    /// Adds another mesh's geometry moved by a matrix (normals follow the rotation and scale).
    void Append(const Mesh& other, const Matrix4x4& transform = Matrix4x4::identity());
    /// Sets every vertex colour.
    void Paint(Color c);

    /// Grows whenever the geometry changes (the renderer re-uploads then).
    uint32_t version() const { return version_; }
    /// False when indices point past the vertices or attribute counts disagree.
    bool IsValid() const;

private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint32_t version_ = 1;
    bool released_ = false;
    int releasedVertices_ = 0;
    int releasedTriangles_ = 0;
};

}  // namespace ks
