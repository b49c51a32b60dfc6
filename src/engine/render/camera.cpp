/*
 * Converts points between world, viewport and screen space for a camera, and picks the main one.
 * World points go through the view and projection matrices, then the viewport rectangle; the way
 * back skips matrix inversion and builds the point from the field of view and the object's pose.
 * Nothing is cached, so each call uses the current transform, lens settings and screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace ks {

// The first enabled tagged camera found ends the search; on equal depth the earlier one found is
// kept.
Handle<Camera> Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return {};
    Camera* best = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

Rect Camera::pixelRect() const {
    const auto sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return {rect.x * sw, rect.y * sh, rect.width * sw, rect.height * sh};
}
int Camera::pixelWidth() const {
    // Rounds to the nearest pixel, 640.5 giving 641; the minimum of 1 keeps aspect() from dividing
    // by zero.
    return std::max(1, static_cast<int>(pixelRect().width + 0.5f));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().height + 0.5f));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The game looks along +z in a left-handed space; GL looks along -z: flip z after the inverse pose.
    const Transform& t = transform();
    // Unit scale keeps the object's own scaling out of the view, so depths stay in metres.
    const Matrix4x4 pose = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4{world, 1.0f};
    const Vector4 clip = projectionMatrix() * view;
    // Avoids dividing by zero in the camera's plane. Points behind the camera still get x and y,
    // so callers must check for negative z.
    const float w = Mathf::Abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The ray through the viewport point, scaled so that its depth along forward is viewport.z.
    const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At 60 degrees, aspect 2 and viewport (1, 0.5), this is about (1.155, 0, 1).
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                        1.0f};
    const Transform& t = transform();
    return t.position() + t.rotation() * (local * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Eye and near point give the direction, so nearClipPlane must not be 0.
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Rect r = pixelRect();
    // The incoming z is ignored: the ray starts at nearClipPlane.
    return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, 0.0f});
}

}  // namespace ks
