#pragma once
// How a surface is drawn: a shader by name and named properties. Shaders:
//   "Lit"         opaque, sun + ambient + point lights, shadows, fog. Uses _Color, _MainTex,
//                 _EmissionColor, _EmissionMap, _Glossiness.
//   "Unlit"       opaque, _Color x _MainTex, fog.
//   "Transparent" alpha-blended decals and markers, _Color x _MainTex (alpha included), lit by
//                 the sun when _Lit is 1, fog.
//   "Cutout"      as "Lit", but pixels whose _MainTex alpha is under one half are left out
//                 (cards, leaves).
//   "Sky"         the sky dome: _Blend 1 = day, 0 = night, and its colours.
// Colours are given as seen (sRGB); the renderer converts them for lighting.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/texture2d.h"

namespace ks {

/// The "Lit" shader's glossiness where a material sets none.
inline constexpr float kDefaultGlossiness = 0.15f;
/// Below this a surface is matte: it gets no highlight at all.
inline constexpr float kMinGlossiness = 0.05f;

class Material {
public:
    explicit Material(std::string shaderName = "Lit") : shader_(std::move(shaderName)) {}

    const std::string& shaderName() const { return shader_; }
    void SetShader(std::string name) {
        shader_ = std::move(name);
        ++version_;
    }
    std::string name;

    void SetColor(std::string_view property, Color value);
    /// The colour property, or `fallback` when it was never set.
    Color GetColor(std::string_view property, Color fallback = Color::white()) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    /// Null when unset.
    const std::shared_ptr<Texture2D>& GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    /// Shortcuts for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    const std::shared_ptr<Texture2D>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
    /// Repeats of _MainTex across the UVs.
    Vector2 mainTextureScale{1, 1};

    bool isTransparent() const { return shader_ == "Transparent"; }
    /// Grows with every property change (the renderer notices a frame that changed).
    uint32_t version() const { return version_; }

    /// Whether the two draw exactly alike: shader, every property (textures by identity) and the
    /// texture scale. Own copies that hold the same values (a car's body with its brake lamps off)
    /// are drawn together, as if they shared one material.
    bool DrawsLike(const Material& other) const;
    /// Equal for materials that draw alike (and, rarely, for some that do not: check DrawsLike).
    uint64_t LookKey() const;

private:
    std::string shader_;
    uint32_t version_ = 1;
    // LookKey() as of this version and texture scale.
    mutable uint64_t lookKey_ = 0;
    mutable uint32_t lookKeyVersion_ = 0;
    mutable Vector2 lookKeyScale_;
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> textures_;
};

/// A new "Lit" material of this colour and glossiness, with a main texture when one is given.
std::shared_ptr<Material> LitMaterial(Color color, float glossiness = kDefaultGlossiness,
                                      std::shared_ptr<Texture2D> texture = nullptr);

}  // namespace ks
