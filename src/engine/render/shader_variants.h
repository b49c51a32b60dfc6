#pragma once
// The renderer's programs, each compiled the first time a frame needs it: a scene that never
// draws a cutout card or a transparent decal never pays for compiling them.

#include <array>
#include <string>

#include "engine/render/gl_program.h"

namespace ks {

enum class ShaderVariant { Lit, Cutout, Unlit, Transparent, ShadowCaster, Sky, Overlay, Copy, Count };

/// What a lit surface computes beyond its albedo, the ambient light and the sun. Each is built into
/// the program or left out of it: a rasteriser on the CPU pays for a branch a pixel could take even
/// when a uniform switches it off, so the matte ground never pays for a highlight.
struct LitFeatures {
    static constexpr int kMaxPointLights = 4;
    bool shadows = false;
    /// Point lights that reach the surface, 0 to kMaxPointLights.
    int pointLights = 0;
    bool glossy = false;
    bool emission = false;

    /// A dense number for the combination, below kCount.
    int Index() const;
    static constexpr int kCount = 2 * (kMaxPointLights + 1) * 2 * 2;
    bool operator==(const LitFeatures&) const = default;
};

class ShaderVariants {
public:
    /// The program, compiled now if this is its first use; check valid() (a failure is logged once).
    /// Lit and Cutout come with every feature; Sky with its daytime form.
    GlProgram& Get(ShaderVariant variant);
    /// A Lit or Cutout program with just these features (any other variant: as Get).
    GlProgram& Get(ShaderVariant variant, const LitFeatures& features);
    /// The sky with stars (night) or without.
    GlProgram& Sky(bool stars);
    /// Shadow-map lookups per pixel in the lit programs (1 or 4); rebuilt on their next use.
    void SetShadowTaps(int taps);
    int shadowTaps() const { return taps_; }
    /// How many programs were compiled so far.
    int compiled() const { return compiled_; }

private:
    struct Slot {
        GlProgram program;
        bool tried = false;
    };
    GlProgram& Build(Slot& slot, const char* name, const char* vertex, const std::string& fragment);

    std::array<Slot, static_cast<std::size_t>(ShaderVariant::Count)> slots_;
    std::array<Slot, LitFeatures::kCount> lit_;
    std::array<Slot, LitFeatures::kCount> cutout_;
    Slot nightSky_;
    int taps_ = 4;
    int compiled_ = 0;
};

}  // namespace ks
