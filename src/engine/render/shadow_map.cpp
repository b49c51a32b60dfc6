/*
 * Keeps a depth-only framebuffer for the sun's view and works out the matrices that take world
 * points into it. The constructor and destructor make GL calls, so both need a current context.
 * Fit comes before drawing casters and before reading either matrix, because both matrices come
 * from what it last stored. Casters are then drawn between BeginCasters and EndCasters.
 */
#include "engine/render/shadow_map.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/quaternion.h"

namespace ks {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of reference <= stored depth instead
    // of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render: the driver refused the shadow map; drawing without shadows");
        glDeleteFramebuffers(1, &fbo_);
        // A zero fbo_ is what valid() reports; the texture stays until the destructor.
        fbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
}

void ShadowMap::Fit(Vector3 focus, Vector3 sunDirection, float radius) {
    const Vector3 dir = sunDirection.sqrMagnitude() > 0.0f ? sunDirection.normalized() : Vector3::down();
    // The up vector must not run parallel to the light, so a nearly vertical sun uses forward
    // instead.
    const Quaternion rot =
        Quaternion::LookRotation(dir, Mathf::Abs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // Light space: x, y across the map, z along the light (GL looks down -z, hence the flip).
    const Matrix4x4 lightToWorld = Matrix4x4::Rotate(rot);
    const Matrix4x4 worldToLight = Matrix4x4::Scale({1, 1, -1}) * lightToWorld.inverse();
    texelWorld_ = 2.0f * radius / static_cast<float>(size_);
    Vector3 c = worldToLight.MultiplyPoint3x4(focus);
    // Snaps the centre to whole texels. With radius 50 and size 2048 a texel is about 0.0488 m, so
    // 10.02 becomes 205 texels, about 10.01.
    c.x = Mathf::Floor(c.x / texelWorld_) * texelWorld_;
    c.y = Mathf::Floor(c.y / texelWorld_) * texelWorld_;
    // Casters up to 3 radii towards the sun still throw their shadow into the square.
    const float depthRange = radius * 4.0f;
    // The focus lies at depth -c.z, so radius 50 covers 150 m towards the sun and 50 m beyond.
    const Matrix4x4 ortho = Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                             -c.z - depthRange * 0.75f, -c.z + depthRange * 0.25f);
    viewProjection_ = ortho * worldToLight;
}

Matrix4x4 ShadowMap::textureMatrix() const {
    // Halves and shifts clip space, so -1 becomes 0 and 1 stays 1.
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    bias(0, 3) = 0.5f;
    bias(1, 3) = 0.5f;
    bias(2, 3) = 0.5f;
    return bias * viewProjection_;
}

void ShadowMap::BeginCasters() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // The scissor and the depth mask also limit glClear, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes casters slightly deeper, more on steep slopes, so that lit surfaces do not shadow
    // themselves.
    glPolygonOffset(1.5f, 2.0f);
}

// Leaves the shadow framebuffer and viewport in place; the next pass sets its own.
void ShadowMap::EndCasters() {
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace ks
