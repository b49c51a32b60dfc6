#pragma once
// GLSL sources of the renderer's programs (without the version line; see GlslHeader).

namespace ks::Shaders {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kTransparentFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kCopyFragment;

}  // namespace ks::Shaders
