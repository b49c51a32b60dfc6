#pragma once
// A view into the world: the object's position and forward (+z) are the eye and the view
// direction. Enabled cameras draw in order of depth (lowest first) into their viewport rectangle.
// Screen points are pixels from the bottom-left; z is the distance in front of the camera (m).

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"
#include "engine/core/vector3.h"

namespace ks {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    std::string_view typeName() const override { return "Camera"; }

    /// Vertical field of view (degrees).
    float fieldOfView = 60.0f;
    /// Distances of the near and far clip planes (m).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Drawing order among cameras: lower first, higher over it.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Viewport in normalised screen coordinates (0..1 from the bottom-left).
    Rect rect{0, 0, 1, 1};
    /// Layers drawn: bit n set draws layer n.
    unsigned cullingMask = 0xFFFFFFFFu;

    /// The enabled camera tagged "MainCamera" (else the enabled one of lowest depth); empty if none.
    static Handle<Camera> main();

    /// The viewport in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to camera space in GL's convention (looking down -z), and GL clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    /// Pixels from the bottom-left of the screen; z = distance in front of the camera (m).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// 0..1 across the viewport; z = distance in front (m).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// A point at z metres in front of the camera under viewport point (x, y).
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane through the screen point (pixels from the bottom-left).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
};

}  // namespace ks
