/*
 * Gathers transformed vertices, colours and indices in CPU arrays and draws them as one indexed
 * triangle list. The constructor records the vertex layout once in a vertex array object; a batch
 * then runs Begin, an Add for each mesh, and Draw, which replaces the buffers' contents. Draw
 * leaves the CPU arrays filled, so without Begin the next batch would still hold the old meshes.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "engine/render/dynamic_batch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace ks {

DynamicBatch::DynamicBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &colorBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glEnableVertexAttribArray(3);
    // Four bytes a vertex, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    // The vertex array object records this binding, so it must be made while vao_ is bound; Draw
    // fills the index buffer without binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

DynamicBatch::~DynamicBatch() {
    glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[3] = {vertexBuffer_, colorBuffer_, indexBuffer_};
    glDeleteBuffers(3, buffers);
}

void DynamicBatch::Begin() {
    vertices_.clear();
    colors_.clear();
    indices_.clear();
}

void DynamicBatch::Add(const Mesh& mesh, const Matrix4x4& model) {
    // A mesh's indices count from its own first vertex: with 100 vertices already gathered, its
    // index 2 becomes 102.
    const auto base = static_cast<uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling.
    const Matrix4x4 normalMatrix = model.inverse().transpose();
    const std::vector<Vector3>& v = mesh.vertices();
    const std::vector<Vector3>& n = mesh.normals();
    const std::vector<Vector2>& uv = mesh.uv();
    const std::vector<Color>& c = mesh.colors();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector3 p = model.MultiplyPoint3x4(v[i]);
        Vector3 nn = i < n.size() ? normalMatrix.MultiplyVector(n[i]) : Vector3::up();
        // A zero-length normal has no direction to normalise, so up takes its place.
        nn = nn.sqrMagnitude() > 0.0f ? nn.normalized() : Vector3::up();
        const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        vertices_.push_back({{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {t.x, t.y}});
        colors_.push_back(c.size() == v.size() ? c[i].ToRGBA8() : 0xFFFFFFFFu);
    }
    for (uint32_t t : mesh.triangles()) indices_.push_back(base + t);
}

int DynamicBatch::Draw() {
    if (indices_.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors_.size() * sizeof(uint32_t)), colors_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // Already in the world: the placement attributes are the identity.
    static const Matrix4x4 identity;
    // With its array disabled, an attribute reads one constant value for all vertices. These
    // constants belong to the context, not to vao_, so they are set for each draw.
    for (GLuint col = 0; col < 4; ++col) {
        glDisableVertexAttribArray(4 + col);
        glVertexAttrib4fv(4 + col, identity.data() + 4 * col);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    return static_cast<int>(indices_.size() / 3);
}

}  // namespace ks
