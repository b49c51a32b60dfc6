#pragma once
// GL copies of meshes and textures, made on first draw and refreshed when their version changes.
// Entries whose mesh or texture is gone are freed by Sweep (GL names need the context, so the
// renderer owns them rather than the meshes).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture2d.h"

namespace ks {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned colorBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The mesh on the GPU, uploaded now if new or changed; null for an invalid or empty mesh.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        uint32_t version = 0;
        GpuMesh gpu;
    };
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);
    std::unordered_map<const Mesh*, Entry> entries_;
};

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    /// The texture's GL name; a white texel for null.
    unsigned Get(const std::shared_ptr<Texture2D>& texture);
    unsigned white();
    void Sweep();
    /// Anisotropic filtering of mipmapped textures (1 = off); applies to textures uploaded later.
    void SetMaxAnisotropy(float samples) { maxAnisotropy_ = samples; }
    /// Blend between two mipmap levels (true) or take the nearest one, half the texels read.
    void SetTrilinear(bool blend) { trilinear_ = blend; }

private:
    float maxAnisotropy_ = 4.0f;
    bool trilinear_ = true;
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        uint32_t version = 0;
        unsigned id = 0;
        int width = 0;
        int height = 0;
        bool srgb = true;
        TextureFormat format = TextureFormat::Rgba32;
    };
    void Upload(const Texture2D& t, Entry& e) const;
    std::unordered_map<const Texture2D*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace ks
