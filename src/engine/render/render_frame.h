#pragma once
// What one frame of the renderer works with, shared by its files: the frame's light, the items it
// draws, and small helpers. Not for use outside the renderer.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/mathf.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector3.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/shader_variants.h"

namespace ks {

class Material;
class Mesh;
class TerrainRenderer;
struct GpuMesh;

namespace render_detail {

/// sRGB as given -> linear light.
inline Vector3 Linear(Color c, float scale = 1.0f) {
    return Vector3{Mathf::Pow(c.r, 2.2f), Mathf::Pow(c.g, 2.2f), Mathf::Pow(c.b, 2.2f)} * scale;
}
inline Color LinearColor(Color c) {
    const Vector3 v = Linear(c);
    return {v.x, v.y, v.z, c.a};
}

inline constexpr int kMaxPointLights = LitFeatures::kMaxPointLights;
inline constexpr int kShadowUnit = 2;
inline constexpr unsigned kModelAttribute = 4;  // four columns: 4 .. 7
/// Fog this thick hides what lies behind it (exp(-(k d)^2) = 0.005): nothing further is drawn.
inline constexpr float kFogOpaqueDepth = 2.3f;

/// FNV-1a over raw bytes: a cheap fingerprint of what a frame shows.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

/// Calls f for every enabled component of type T on active objects, without building a list.
template <class T, class F>
void ForEachEnabled(World& world, F&& f) {
    world.ForEachObject([&](GameObject& o) {
        if (o.destroyPending() || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) f(*t);
    });
}

inline ShaderVariant VariantFor(const Material& m) {
    if (m.shaderName() == "Unlit") return ShaderVariant::Unlit;
    if (m.isTransparent()) return ShaderVariant::Transparent;
    if (m.shaderName() == "Cutout") return ShaderVariant::Cutout;
    return ShaderVariant::Lit;
}

}  // namespace render_detail

/// Everything about light, sky and fog shared by one frame's draws.
struct FrameLighting {
    Vector3 sunDirection{0.3f, -0.8f, 0.5f};
    Vector3 sunColor;
    bool sunShadows = false;
    float shadowSoftness = 1.5f;
    Vector3 skyTop, skyHorizon, skyGround;
    Vector3 ambientSky, ambientGround;
    Vector3 fogColor;
    float fogDensity = 0.0f;
    bool fogFromSky = true;
    float exposure = 1.0f;
    float night = 0.0f;
    float sunSize = 0.03f;
    float shadowStrength = 0.85f;
    float shadowDistance = 0.0f;
    int pointCount = 0;
    float pointPosRange[render_detail::kMaxPointLights * 4] = {};
    float pointColor[render_detail::kMaxPointLights * 3] = {};
    const Material* sky = nullptr;
};

/// One mesh, one copy or the tiled ground, ready to draw this frame.
struct DrawItem {
    const Material* material = nullptr;
    /// The material's LookKey(): items whose materials draw alike go down together.
    uint64_t look = 0;
    const GpuMesh* gpu = nullptr;
    const Mesh* mesh = nullptr;
    /// Set for the tiled ground, which culls and picks levels per tile.
    const TerrainRenderer* terrain = nullptr;
    Matrix4x4 model;
    Bounds bounds;
    int layer = 0;
    int triangles = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Which of the frame's point lights reach it (bit i: light i).
    unsigned lights = 0;
    /// Small enough to be put together with others of its material (dynamic_batch.h).
    bool batchable = false;
};

}  // namespace ks
