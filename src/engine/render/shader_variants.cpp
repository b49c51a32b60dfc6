/*
 * Compiles GL programs on demand and keeps each in a slot that later calls return directly. Plain
 * variants are found by their enum value, lit and cutout ones by the dense number of their feature
 * set, and the starry sky has a slot of its own. A slot is marked as tried whether or not its
 * build worked, so a broken shader costs one compile and one log line instead of one per frame.
 * Changing the shadow taps empties the lit tables, and their programs are built again when next
 * asked for.
 */
#include "engine/render/shader_variants.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/shaders.h"

namespace ks {

namespace {
constexpr LitFeatures kEveryFeature{true, LitFeatures::kMaxPointLights, true, true};

// The defines must come before the shared text, whose #ifndef fallbacks and #if blocks test them.
std::string LitSource(int taps, bool cutout, const LitFeatures& f) {
    std::string s = "#define KS_SHADOW_TAPS " + std::to_string(taps) + "\n";
    if (cutout) s += "#define KS_CUTOUT 1\n";
    if (f.shadows) s += "#define KS_SHADOWS 1\n";
    s += "#define KS_POINT_LIGHTS " + std::to_string(f.pointLights) + "\n";
    if (f.glossy) s += "#define KS_GLOSSY 1\n";
    if (f.emission) s += "#define KS_EMISSION 1\n";
    return s + Shaders::kLitFragment;
}

std::string LitName(bool cutout, const LitFeatures& f) {
    std::string name = cutout ? "Cutout" : "Lit";
    if (f.shadows) name.append("+shadows");
    if (f.pointLights > 0) name.append("+").append(std::to_string(f.pointLights)).append("lights");
    if (f.glossy) name.append("+glossy");
    if (f.emission) name.append("+emission");
    return name;
}
}  // namespace

// Packs the features as mixed-radix digits. Two lights with shadows and emission but no gloss give
// ((2 * 2 + 1) * 2 + 0) * 2 + 1 = 21; everything on gives 39, the last index below kCount.
int LitFeatures::Index() const {
    const int lights = std::clamp(pointLights, 0, kMaxPointLights);
    return ((lights * 2 + (shadows ? 1 : 0)) * 2 + (glossy ? 1 : 0)) * 2 + (emission ? 1 : 0);
}

void ShaderVariants::SetShadowTaps(int taps) {
    taps = taps >= 4 ? 4 : 1;
    // Setting the same count again must not throw away compiled programs.
    if (taps == taps_) return;
    taps_ = taps;
    // References handed out by an earlier Get now see an empty program, so fetch them again after
    // this call.
    lit_ = {};
    cutout_ = {};
}

GlProgram& ShaderVariants::Build(Slot& slot, const char* name, const char* vertex,
                                 const std::string& fragment) {
    slot.tried = true;
    slot.program = GlProgram(name, vertex, fragment);
    if (slot.program.valid())
        ++compiled_;
    else
        Log::Error(std::string("render: the shader \"") + name +
                   "\" failed to build; what it draws stays out of the picture");
    return slot.program;
}

GlProgram& ShaderVariants::Get(ShaderVariant v, const LitFeatures& features) {
    // The two Get overloads pass to each other on opposite tests, so a call is forwarded at most
    // once.
    if (v != ShaderVariant::Lit && v != ShaderVariant::Cutout) return Get(v);
    const bool cutout = v == ShaderVariant::Cutout;
    Slot& slot = (cutout ? cutout_ : lit_)[static_cast<std::size_t>(features.Index())];
    if (slot.tried) return slot.program;
    const std::string name = LitName(cutout, features);
    return Build(slot, name.c_str(), Shaders::kMeshVertex, LitSource(taps_, cutout, features));
}

GlProgram& ShaderVariants::Sky(bool stars) {
    if (!stars) return Get(ShaderVariant::Sky);
    if (nightSky_.tried) return nightSky_.program;
    return Build(nightSky_, "Sky+stars", Shaders::kSkyVertex,
                 std::string("#define KS_STARS 1\n") + Shaders::kSkyFragment);
}

GlProgram& ShaderVariants::Get(ShaderVariant v) {
    if (v == ShaderVariant::Lit || v == ShaderVariant::Cutout) return Get(v, kEveryFeature);
    Slot& slot = slots_[static_cast<std::size_t>(v)];
    if (slot.tried) return slot.program;
    switch (v) {
        case ShaderVariant::Unlit:
            return Build(slot, "Unlit", Shaders::kMeshVertex, Shaders::kUnlitFragment);
        case ShaderVariant::Transparent:
            return Build(slot, "Transparent", Shaders::kMeshVertex, Shaders::kTransparentFragment);
        case ShaderVariant::ShadowCaster:
            return Build(slot, "ShadowCaster", Shaders::kShadowVertex, Shaders::kShadowFragment);
        case ShaderVariant::Sky:
            return Build(slot, "Sky", Shaders::kSkyVertex, Shaders::kSkyFragment);
        case ShaderVariant::Overlay:
            return Build(slot, "Overlay", Shaders::kOverlayVertex, Shaders::kOverlayFragment);
        case ShaderVariant::Copy:
            return Build(slot, "Copy", Shaders::kOverlayVertex, Shaders::kCopyFragment);
        default:
            break;
    }
    slot.tried = true;
    return slot.program;
}

}  // namespace ks
