#pragma once
// The sun's shadow map: a depth texture seen from the sun, covering a square around the camera.

#include "engine/core/matrix4x4.h"
#include "engine/core/vector3.h"

namespace ks {

class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Aims the sun's view at a square of half-size `radius` (m) around `focus`; the square moves
    /// in whole texels so that shadow edges do not crawl as the camera moves.
    void Fit(Vector3 focus, Vector3 sunDirection, float radius);
    /// Binds the depth buffer for drawing casters (viewport, cleared depth).
    void BeginCasters();
    void EndCasters();

    const Matrix4x4& lightViewProjection() const { return viewProjection_; }
    /// World point -> shadow texture coordinates and depth in [0, 1].
    Matrix4x4 textureMatrix() const;
    unsigned texture() const { return depthTexture_; }
    int size() const { return size_; }
    float texelWorldSize() const { return texelWorld_; }
    bool valid() const { return fbo_ != 0; }

private:
    int size_;
    unsigned fbo_ = 0;
    unsigned depthTexture_ = 0;
    Matrix4x4 viewProjection_;
    float texelWorld_ = 0.05f;
};

}  // namespace ks
