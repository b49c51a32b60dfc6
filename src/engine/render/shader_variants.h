#pragma once
// The renderer's programs, each compiled the first time a frame needs it: a scene that never
// draws a cutout card or a transparent decal never pays for compiling them.

#include <array>
#include <string>

#include "engine/render/gl_program.h"

namespace ks {

enum class ShaderVariant { Lit, Cutout, Unlit, Transparent, ShadowCaster, Sky, Overlay, Count };

class ShaderVariants {
public:
    /// The program, compiled now if this is its first use; check valid() (a failure is logged once).
    GlProgram& Get(ShaderVariant variant);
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
    std::array<Slot, static_cast<std::size_t>(ShaderVariant::Count)> slots_;
    int taps_ = 4;
    int compiled_ = 0;
};

}  // namespace ks
