/*
 * Holds the geometry arrays of a mesh and keeps its bounds and version in step with them. Each
 * edit ends in Touch, which is how a changed mesh is noticed. Releasing the arrays is the
 * exception: it leaves the version alone and records the counts, so the mesh still describes what
 * was uploaded.
 */
#include "engine/render/mesh.h"

namespace ks {

void Mesh::SetVertices(std::vector<Vector3> v) {
    // New positions make the mesh readable again, so the counts come from the arrays from here on.
    released_ = false;
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}
void Mesh::SetTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    Touch();
}

void Mesh::Clear() {
    released_ = false;
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    // Leftover indices that do not fill a triangle are ignored.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // A triangle with an index past the vertices is skipped whole, before any position is
        // read.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise from the front in a left-handed space: (b-a) x (c-a) points to the front.
        // The cross product's length is twice the area, which weights the mean.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // A vertex that no face uses, or whose faces cancel out, has no direction to normalise and
    // gets up.
    for (Vector3& v : n) v = v.sqrMagnitude() > 0.0f ? v.normalized() : Vector3::up();
    normals_ = std::move(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    // Without vertices there is no first point to start the box from, so it is reset.
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
    // Taken before any vertex is added: with 8 vertices already here, the other mesh's index 2
    // becomes 10.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const bool hadColors = !colors_.empty();
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    const Matrix4x4 normalMatrix = transform.inverse().transpose();
    // Attributes missing on one side are filled so that all arrays keep one entry per vertex.
    if (!other.colors_.empty() && !hadColors) colors_.assign(vertices_.size(), Color::white());
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(transform.MultiplyPoint3x4(other.vertices_[i]));
        normals_.push_back(i < other.normals_.size()
                               ? normalMatrix.MultiplyVector(other.normals_[i]).normalized()
                               : Vector3::up());
        uv_.push_back(i < other.uv_.size() ? other.uv_[i] : Vector2{});
        if (!colors_.empty()) colors_.push_back(i < other.colors_.size() ? other.colors_[i] : Color::white());
    }
    normals_.resize(vertices_.size(), Vector3::up());
    uv_.resize(vertices_.size());
    for (uint32_t t : other.triangles_) triangles_.push_back(base + t);
    RecalculateBounds();
    Touch();
}

void Mesh::ReleaseCpuCopy() {
    if (released_) return;
    // The counts must be read before the swaps empty the arrays. Touch is not called, as a new
    // version would ask for an upload of nothing.
    releasedVertices_ = static_cast<int>(vertices_.size());
    releasedTriangles_ = static_cast<int>(triangles_.size() / 3);
    released_ = true;
    // swap with empties: clear() would keep the capacity.
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    std::vector<Color>().swap(colors_);
    std::vector<uint32_t>().swap(triangles_);
}

void Mesh::Paint(Color c) {
    colors_.assign(vertices_.size(), c);
    Touch();
}

// Normals, UVs and colours may each be absent, but when present they need one entry per vertex.
bool Mesh::IsValid() const {
    const std::size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return false;
    if (!normals_.empty() && normals_.size() != n) return false;
    if (!uv_.empty() && uv_.size() != n) return false;
    if (!colors_.empty() && colors_.size() != n) return false;
    for (uint32_t t : triangles_)
        if (t >= n) return false;
    return true;
}

}  // namespace ks
