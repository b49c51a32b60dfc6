#include "engine/render/shader_variants.h"

#include "engine/core/log.h"
#include "engine/render/shaders.h"

namespace ks {

namespace {
std::string LitSource(int taps, bool cutout) {
    std::string s = "#define KS_SHADOW_TAPS " + std::to_string(taps) + "\n";
    if (cutout) s += "#define KS_CUTOUT 1\n";
    return s + Shaders::kLitFragment;
}
}  // namespace

void ShaderVariants::SetShadowTaps(int taps) {
    taps = taps >= 4 ? 4 : 1;
    if (taps == taps_) return;
    taps_ = taps;
    for (ShaderVariant v : {ShaderVariant::Lit, ShaderVariant::Cutout})
        slots_[static_cast<std::size_t>(v)] = {};
}

GlProgram& ShaderVariants::Get(ShaderVariant v) {
    Slot& slot = slots_[static_cast<std::size_t>(v)];
    if (slot.tried) return slot.program;
    slot.tried = true;
    switch (v) {
        case ShaderVariant::Lit:
            slot.program = GlProgram("Lit", Shaders::kMeshVertex, LitSource(taps_, false));
            break;
        case ShaderVariant::Cutout:
            slot.program = GlProgram("Cutout", Shaders::kMeshVertex, LitSource(taps_, true));
            break;
        case ShaderVariant::Unlit:
            slot.program = GlProgram("Unlit", Shaders::kMeshVertex, Shaders::kUnlitFragment);
            break;
        case ShaderVariant::Transparent:
            slot.program = GlProgram("Transparent", Shaders::kMeshVertex, Shaders::kTransparentFragment);
            break;
        case ShaderVariant::ShadowCaster:
            slot.program = GlProgram("ShadowCaster", Shaders::kShadowVertex, Shaders::kShadowFragment);
            break;
        case ShaderVariant::Sky:
            slot.program = GlProgram("Sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
            break;
        case ShaderVariant::Overlay:
            slot.program = GlProgram("Overlay", Shaders::kOverlayVertex, Shaders::kOverlayFragment);
            break;
        case ShaderVariant::Count:
            break;
    }
    if (slot.program.valid())
        ++compiled_;
    else
        Log::Error("render: a shader failed to build; what it draws stays out of the picture");
    return slot.program;
}

}  // namespace ks
