/*
 * Holds the GLSL text of the engine's programs, whose stages meet through matching names, so
 * renaming an output means renaming the input that reads it. The mesh vertex stage feeds the lit,
 * unlit and transparent fragments with world position, linear vertex colour and a fog colour.
 * Those fragments work in linear light and call ToDisplay last, because fog mixed in after the
 * display curve would give other colours. The overlay and copy fragments share one vertex stage
 * and skip that curve. The macros join as adjacent string literals, so each must be pasted ahead
 * of the text that uses it.
 */
#include "engine/render/shaders.h"

namespace ks::Shaders {

namespace {
// Linear light to display values, c^(1/2.2), as a cubic in sqrt(c) within 0.9/255 of it: pow costs a
// software rasteriser a logarithm and an exponential per channel.
#define KS_GAMMA_ENCODE                                                          \
    "vec3 GammaEncode(vec3 c) {\n"                                               \
    "    vec3 r = sqrt(clamp(c, 0.0, 1.0));\n"                                   \
    "    return r * (1.28233 + r * (-0.74794 + r * (0.78036 - 0.31669 * r)));\n" \
    "}\n"

// Shared by every program that shades the world: the sky gradient (also the fog's colour), fog,
// and the conversion from linear light to display values.
#define KS_WORLD_COMMON                                                                         \
    KS_GAMMA_ENCODE                                                                             \
    "uniform vec3 uSkyTop;\n"                                                                   \
    "uniform vec3 uSkyHorizon;\n"                                                               \
    "uniform vec3 uSkyGround;\n"                                                                \
    "uniform vec3 uSunDir;\n" /* direction the sunlight travels */                              \
    "uniform vec3 uSunColor;\n"                                                                 \
    "uniform vec3 uCameraPos;\n"                                                                \
    "uniform float uFogDensity;\n"                                                              \
    "uniform vec3 uFogColor;\n"                                                                 \
    "uniform float uFogFromSky;\n"                                                              \
    "uniform float uExposure;\n"                                                                \
    "vec3 SkyGradient(vec3 dir) {\n"                                                            \
    "    float h = dir.y;\n" /* one pow: a rasteriser on the CPU runs both sides of a choice */ \
    "    bool up = h >= 0.0;\n"                                                                 \
    "    float k = pow(clamp(up ? h : -h * 4.0, 0.0, 1.0), up ? 0.4 : 0.6);\n"                  \
    "    vec3 c = mix(uSkyHorizon, up ? uSkyTop : uSkyGround, k);\n"                            \
    "    float s = max(dot(dir, -uSunDir), 0.0);\n"                                             \
    "    float s2 = s * s, s6 = s2 * s2 * s2, s48 = s6 * s6;\n" /* whole powers: no pow */      \
    "    s48 *= s48; s48 *= s48;\n"                                                             \
    "    c += uSunColor * (s6 * 0.10 + s48 * 0.25);\n"                                          \
    "    return c;\n"                                                                           \
    "}\n"                                                                                       \
    "vec3 FogColorAt(vec3 worldPos) {\n"                                                        \
    "    vec3 d = worldPos - uCameraPos;\n"                                                     \
    "    return uFogFromSky > 0.5 ? SkyGradient(d / max(length(d), 1e-4)) : uFogColor;\n"       \
    "}\n"                                                                                       \
    "vec3 ToDisplay(vec3 c) {\n" /* a gentle filmic curve, then the display's gamma */          \
    "    c *= uExposure;\n"                                                                     \
    "    c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);\n"                       \
    "    return GammaEncode(c);\n"                                                              \
    "}\n"

// Goes after KS_WORLD_COMMON, because ApplyFog reads uFogDensity and uCameraPos from it. The
// inputs pair with the outputs of kMeshVertex. uColor is multiplied in as it stands, next to a
// vertex colour already turned linear, so it has to be linear as well. Fog grows with the square
// of density times distance: at density 0.01, a point 50 units away has k = 0.5 and takes about
// 22% fog, one 100 units away has k = 1 and takes about 63%. A density of 0 leaves the colour
// unchanged.
#define KS_SURFACE_COMMON                                                                     \
    "in vec3 vWorldPos;\n"                                                                    \
    "in vec3 vNormal;\n"                                                                      \
    "in vec2 vUV;\n"                                                                          \
    "in vec4 vColor;\n"                                                                       \
    "in vec3 vFog;\n"                                                                         \
    "uniform vec4 uColor;\n"                                                                  \
    "uniform sampler2D uMainTex;\n"                                                           \
    "layout(location = 0) out vec4 fragColor;\n"                                              \
    "vec4 Albedo() {\n" /* vColor arrives in linear light */                                  \
    "    return texture(uMainTex, vUV) * uColor * vColor;\n"                                  \
    "}\n"                                                                                     \
    "vec3 ApplyFog(vec3 color) {\n" /* the amount per pixel: big triangles span much of it */ \
    "    float k = uFogDensity * length(vWorldPos - uCameraPos);\n"                           \
    "    return mix(color, vFog, 1.0 - exp(-k * k));\n"                                       \
    "}\n"
}  // namespace

// The sky's colour in the fog costs several pow calls: per vertex it is paid a few times per
// triangle instead of for every pixel (the fog's amount stays per pixel, which is cheap).
const char* const kMeshVertex = KS_WORLD_COMMON R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// Each copy's placement, one column per attribute: every draw is instanced.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalBias;
uniform vec2 uTexScale;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
out vec3 vFog;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vUV = aUV * uTexScale;
    // Vertex colours are given as seen; lighting works in linear light. Per vertex, not per pixel.
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
    // Looking up the shadow a little off the surface keeps it from shadowing itself.
    vShadowPos = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalBias, 1.0);
    vFog = FogColorAt(world.xyz);
    gl_Position = uViewProj * world;
}
)";

// What a surface computes beyond albedo, ambient and sun is chosen when the program is built
// (KS_SHADOWS, KS_POINT_LIGHTS n, KS_GLOSSY, KS_EMISSION): a rasteriser on the CPU runs both sides
// of every branch, so a feature that one uniform switches off would still be paid for by every pixel.
const char* const kLitFragment = KS_WORLD_COMMON KS_SURFACE_COMMON R"(
#ifndef KS_SHADOW_TAPS
#define KS_SHADOW_TAPS 4
#endif
#ifndef KS_POINT_LIGHTS
#define KS_POINT_LIGHTS 0
#endif
in vec4 vShadowPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifdef KS_EMISSION
uniform vec3 uEmission;
uniform sampler2D uEmissionMap;
#endif
#ifdef KS_GLOSSY
uniform float uGlossiness;
#endif
#ifdef KS_SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowSoftness;
#endif
#if KS_POINT_LIGHTS > 0
uniform vec4 uPointPosRange[KS_POINT_LIGHTS];
uniform vec3 uPointColor[KS_POINT_LIGHTS];
#endif

#ifdef KS_SHADOWS
float Shadow() {
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if KS_SHADOW_TAPS == 1
    // One bilinear comparison (four texels): a software rasteriser pays for every sample.
    float lit = texture(uShadowMap, p);
#else
    // Four bilinear comparisons: sixteen texels blended into a soft edge.
    float o = uShadowTexel * uShadowSoftness;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o, -0.4 * o), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.4 * o, -o), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(o, 0.4 * o), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-0.4 * o, o), p.z));
    lit *= 0.25;
#endif
    // Fade out towards the edge of the covered area.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
}
#endif

void main() {
    vec4 albedo = Albedo();
#ifdef KS_CUTOUT
    if (albedo.a < 0.5) discard;
#endif
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDir;
    float ndl = max(dot(n, toSun), 0.0);
#ifdef KS_SHADOWS
    float shadow = mix(1.0, Shadow(), uShadowStrength);
#else
    float shadow = 1.0;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * ndl * shadow;
#if KS_POINT_LIGHTS > 0
    for (int i = 0; i < KS_POINT_LIGHTS; ++i) {
        vec3 d = uPointPosRange[i].xyz - vWorldPos;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
#endif
    vec3 color = albedo.rgb * light;
#ifdef KS_GLOSSY
    vec3 viewDir = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(toSun + viewDir);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uGlossiness)) * uGlossiness * ndl * shadow;
    color += uSunColor * spec * 0.6;
#endif
#ifdef KS_EMISSION
    color += uEmission * texture(uEmissionMap, vUV).rgb;
#endif
    fragColor = vec4(ToDisplay(ApplyFog(color)), 1.0);
}
)";

// Takes no light, but still goes through fog, exposure and the filmic curve, so a texture does not
// reach the screen with its exact values: white at exposure 1 without fog becomes 2.54 / 3.16,
// about 0.80, and about 0.91 after the gamma step. The texture's alpha is dropped and 1 written,
// so the surface comes out opaque.
const char* const kUnlitFragment = KS_WORLD_COMMON KS_SURFACE_COMMON R"(
in vec4 vShadowPos;
void main() {
    vec4 albedo = Albedo();
    fragColor = vec4(ToDisplay(ApplyFog(albedo.rgb)), 1.0);
}
)";

// uLit blends between the bare albedo at 0 and ambient plus sun at 1. The absolute value of the
// dot product lights a thin surface alike from both sides: a normal turned away from the sun at
// -0.7 gets the same 0.7 as one facing it. Ambient goes by the normal's height, from the ground
// colour at n.y = -1 through an even mix at 0 to the sky colour at 1. Fog changes the colour but
// not the alpha, and the colour is not multiplied by alpha here, so blending has to do that.
const char* const kTransparentFragment = KS_WORLD_COMMON KS_SURFACE_COMMON R"(
in vec4 vShadowPos;
uniform float uLit;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
void main() {
    vec4 albedo = Albedo();
    vec3 n = normalize(vNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * abs(dot(n, -uSunDir));
    vec3 color = albedo.rgb * mix(vec3(1.0), light, uLit);
    fragColor = vec4(ToDisplay(ApplyFog(color)), albedo.a);
}
)";

// Uses the same locations as kMeshVertex for position and placement (0 and 4 to 7), so the same
// vertex setup can feed both. The model transform has to stay equal to the one there, or shadows
// would part from the objects that cast them. The parentheses matter for cost: placing the vertex
// first takes 16 multiplications, while joining the two matrices first would take 64 for every
// vertex. The normal bias is left out because kMeshVertex applies it on the receiving side.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The lit programs compare against depth, which comes from the rasterised position, so the colour
// written here carries no information. Nothing is sampled or discarded, so whatever is drawn with
// this casts the shadow of its whole triangles, without holes where a texture is transparent.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Needs no vertex attributes, just a draw of three vertices numbered from 0: they land on (-1,
// -1), (3, -1) and (-1, 3), a triangle that contains the whole -1 to 1 square. Subtracting the
// near point from the far one cancels the camera's position and leaves the view ray; each must be
// divided by its own w first. The ray is not normalised here, since interpolating would shorten it
// again, so the fragment stage does it. Depth comes out as exactly 1, which a strict less-than
// test against a buffer cleared to 1 would reject.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDir;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = KS_WORLD_COMMON R"(
in vec3 vDir;
uniform vec2 uSunDiscCos;  // cosines of the disc's outer and inner edge
uniform float uNight;
layout(location = 0) out vec4 fragColor;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = SkyGradient(dir);
    float s = dot(dir, -uSunDir);
    float disc = smoothstep(uSunDiscCos.x, uSunDiscCos.y, s);
    c += uSunColor * disc * 4.0;
#ifdef KS_STARS
    // A few stars at night (the night program only: every pixel would pay for the test).
    if (dir.y > 0.0) {
        vec3 cell = floor(dir * 180.0);
        float star = step(0.996, Hash(cell));
        c += vec3(star * uNight * dir.y);
    }
#endif
    fragColor = vec4(ToDisplay(c), 1.0);
}
)";

// uScreenSize must be in the same pixels as aPosition and not zero. At 1280 x 720 the corner (0,
// 0) maps to (-1, 1), the middle (640, 360) to (0, 0) and (1280, 720) to (1, -1); y is flipped
// because clip space points up. All vertices get depth 0, so depth cannot order overlapping
// pieces. Unlike in kMeshVertex, the colour passes through unconverted, because the interface
// mixes in display values.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    // GUI pixels run from the top-left.
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Encoding has to come before the tint, since vColor is in display values. A decoded texel of
// 0.218 encodes to about 0.5 and a tint of 0.5 makes it 0.25; tinting first would give about 0.37.
// Alpha is coverage, not light, so it is multiplied but never encoded. uDecoded is a flag held in
// a float: above 0.5 for sRGB textures, otherwise the texel is taken as it is. No exposure or
// filmic curve is applied, which keeps interface colours as they were chosen.
const char* const kOverlayFragment = KS_GAMMA_ENCODE R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uDecoded;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    // sRGB textures arrive decoded to linear light; the GUI draws in display values.
    if (uDecoded > 0.5) t.rgb = GammaEncode(t.rgb);
    fragColor = t * vColor;
}
)";

// A picture copied as it is (the frame onto the window, the kept scene onto the frame): the
// interface's program would pay its decoding test on every pixel of the window.
const char* const kCopyFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV);
}
)";

}  // namespace ks::Shaders
