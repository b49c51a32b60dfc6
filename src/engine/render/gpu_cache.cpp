/*
 * Keeps GL copies of meshes and textures, keyed by the object's address. Get compares the version
 * stored in the entry with the object's own and uploads when they differ, then may let the object
 * drop its CPU data, after which the GL copy is the only one. Each entry holds a weak pointer,
 * which shows when the object is gone or its address has been taken by another. Sweep and the
 * destructors delete GL names, so they need the GL context to be current.
 */
#include "engine/render/gpu_cache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/mip_chain.h"

namespace ks {

// ---------------------------------------------------------------- meshes

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, e] : entries_) Free(e.gpu);
}

void GpuMeshCache::Free(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    const GLuint buffers[3] = {g.vertexBuffer, g.colorBuffer, g.indexBuffer};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    // Zeroing the names makes a second Free harmless and lets Get tell from vao that nothing is
    // uploaded.
    g = {};
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& g) {
    Free(g);
    const std::size_t n = mesh.vertices().size();
    // Interleaved position, normal, uv: 8 floats per vertex.
    std::vector<float> data;
    data.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh.vertices()[i];
        // Missing normals become straight up and missing uvs zero, vertex by vertex, so short
        // arrays are never read past their end.
        const Vector3 nn = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
        const Vector2 uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Colours count only if there is one for each vertex. They sit in their own buffer as four
    // bytes, normalised so that 255 reads as 1.0 in the shader.
    if (mesh.colors().size() == n && n > 0) {
        std::vector<uint32_t> colors(n);
        for (std::size_t i = 0; i < n; ++i) colors[i] = mesh.colors()[i].ToRGBA8();
        glGenBuffers(1, &g.colorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, g.colorBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 4), colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    } else {
        glDisableVertexAttribArray(3);  // the constant white set by the renderer applies
    }
    glGenBuffers(1, &g.indexBuffer);
    // The index buffer binding is part of the vertex array's state, so this must happen while
    // g.vao is bound. Unbinding the array afterwards keeps later index buffer binds from changing
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<int>(mesh.triangles().size());
    glBindVertexArray(0);
}

// An upload leaves no vertex array bound, so callers must bind the returned vao after this call.
// The pointer is into the entry and does not survive a Sweep that removes it.
const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    if (mesh->cpuReleased()) {
        // Only the GPU copy is left: draw it if this cache made it.
        const auto it = entries_.find(mesh.get());
        return it != entries_.end() && it->second.version == mesh->version() && it->second.gpu.vao &&
                       it->second.owner.lock() == mesh
                   ? &it->second.gpu
                   : nullptr;
    }
    if (mesh->triangles().empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    // A new mesh can be allocated where a freed one lay and so find its entry. Resetting the
    // version forgets the old upload, and Upload frees the old buffers before making new ones.
    if (e.owner.expired() || e.owner.lock() != mesh) {
        e.owner = mesh;
        e.version = 0;
    }
    if (e.version != mesh->version()) {
        // Recorded before the validity check, so an invalid mesh is not checked again until its
        // version changes; until then the zero vao gives null.
        e.version = mesh->version();
        if (!mesh->IsValid()) {
            Free(e.gpu);
            return nullptr;
        }
        Upload(*mesh, e.gpu);
        if (mesh->releaseAfterUpload) mesh->ReleaseCpuCopy();
    }
    return e.gpu.vao ? &e.gpu : nullptr;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only the map's weak pointer is consulted, never the key, which may point to freed
        // memory.
        if (it->second.owner.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- textures

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.id) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

// Made on first use and owned by the cache. Creating it changes the texture bound to the active
// unit, as Upload does, so callers must bind the name they get back themselves.
unsigned GpuTextureCache::white() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GpuTextureCache::Upload(const Texture2D& t, Entry& e) const {
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    const bool mask = t.format() == TextureFormat::Alpha8;
    // Rows of one-byte texels are packed without gaps. With GL's default alignment of 4, a mask 5
    // texels wide would be read as 8 bytes a row and come out skewed. The default is restored
    // below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, mask ? 1 : 4);
    const GLint format = mask ? GL_R8 : (t.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
    const GLenum layout = mask ? GL_RED : GL_RGBA;
    // The existing storage is refilled only if size, colour space and format all match the last
    // upload. Version 0 means a new entry or a new owner, which gets fresh storage.
    if (e.width == t.width() && e.height == t.height() && e.srgb == t.srgb && e.format == t.format() &&
        e.version != 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), layout, GL_UNSIGNED_BYTE,
                        t.rawData().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, format, t.width(), t.height(), 0, layout, GL_UNSIGNED_BYTE,
                     t.rawData().data());
    }
    // One channel stored, sampled as white with that alpha: shaders see the same texel as RGBA.
    const GLint swizzle[4] = {mask ? GL_ONE : GL_RED, mask ? GL_ONE : GL_GREEN, mask ? GL_ONE : GL_BLUE,
                              mask ? GL_RED : GL_ALPHA};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    e.width = t.width();
    e.height = t.height();
    e.srgb = t.srgb;
    e.format = t.format();
    const bool mips = t.filterMode == FilterMode::Trilinear;
    int levels = 0;
    if (mips) {
        // Made here rather than by glGenerateMipmap: see mip_chain.h.
        for (const MipLevel& level : MakeMipChain(t.rawData(), t.width(), t.height(), t.srgb)) {
            ++levels;
            glTexImage2D(GL_TEXTURE_2D, levels, format, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.rgba.data());
        }
    }
    // Names the last level uploaded, so GL counts the texture as complete even if the chain ends
    // before 1 x 1; without mipmaps it is 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    const GLint mag = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // The texture's Trilinear mode decides whether there are mipmaps at all; trilinear_ only
    // decides whether two levels are blended or the nearest is taken.
    const GLint min =
        t.filterMode == FilterMode::Point
            ? GL_NEAREST
            : (mips ? (trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST) : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    const GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mips && maxAnisotropy_ > 1.0f && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy_);
}

unsigned GpuTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white();
    if (texture->cpuReleased()) {
        // Only the driver's copy is left: use it if this cache made it.
        const auto it = entries_.find(texture.get());
        return it != entries_.end() && it->second.id && it->second.owner.lock() == texture ? it->second.id
                                                                                           : white();
    }
    Entry& e = entries_[texture.get()];
    // As with meshes, a reused address must not show the previous owner's picture. The GL name is
    // kept and given new storage, because version 0 rules out the refill in Upload.
    if (e.owner.expired() || e.owner.lock() != texture) {
        e.owner = texture;
        e.version = 0;
    }
    if (e.version != texture->version()) {
        Upload(*texture, e);
        e.version = texture->version();
        if (texture->releaseAfterUpload) texture->ReleaseCpuCopy();
    }
    return e.id;
}

void GpuTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ks
