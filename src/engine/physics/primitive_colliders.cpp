// Box, sphere and capsule shapes.

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/sphere_collider.h"

namespace ks {

namespace {
constexpr float kMinimumDimension = 1e-4f;  // m: Bullet shapes need a positive size
constexpr float kDefaultMargin = 0.04f;     // m: Bullet's own default

// The sign of a scale is dropped because these shapes look the same mirrored: a scale of -2 builds
// the same shape as 2.
Vector3 AbsScale(Vector3 s) {
    return {Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)};
}

// NaN fails the first comparison, so it takes the warning path together with zero, negative and
// infinite sizes. An object flattened to scale 0 still gets a shape, 1e-4 m thick.
float Positive(float v, const Collider& c, const char* what) {
    if (v > 0.0f && std::isfinite(v)) return v;
    Log::Warning(std::string(c.typeName()) + " on \"" + c.name() + "\": " + what + " " + std::to_string(v) +
                 " is not a positive size; using " + std::to_string(kMinimumDimension) + " m");
    return kMinimumDimension;
}

// Moments for a mass of 1 kg. Inertia grows linearly with mass, so a user of the shape multiplies
// by the real mass without asking Bullet again.
Vector3 InertiaPerKg(const btCollisionShape& shape) {
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    return physics::ToKs(inertia);
}
}  // namespace

// ---------------------------------------------------------------- box

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

physics::ColliderShape BoxCollider::BuildShape(Vector3 lossyScale, bool) const {
    // Size (2, 1, 4) under scale (1, -3, 0.5) gives s = (2, 3, 2), half = (1, 1.5, 1) and a volume
    // of 8 * 1.5 = 12 m³.
    const Vector3 s = AbsScale(Vector3::Scale(size_, lossyScale));
    const Vector3 half{Positive(s.x, *this, "size.x") * 0.5f, Positive(s.y, *this, "size.y") * 0.5f,
                       Positive(s.z, *this, "size.z") * 0.5f};
    physics::ColliderShape out;
    auto box = std::make_unique<btBoxShape>(physics::ToBt(half));
    // Bullet rounds box corners by the margin, taken from inside the box: keep it small on small boxes.
    box->setMargin(Mathf::Min(kDefaultMargin, 0.2f * Mathf::Min(half.x, Mathf::Min(half.y, half.z))));
    out.volume = 8.0f * half.x * half.y * half.z;
    // Must read the box before the move below empties the local pointer.
    out.inertiaPerKg = InertiaPerKg(*box);
    out.shape = std::move(box);
    return out;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

physics::ColliderShape SphereCollider::BuildShape(Vector3 lossyScale, bool) const {
    const Vector3 a = AbsScale(lossyScale);
    // Bullet's sphere has one radius, so the largest axis scale wins: radius 0.5 under scale (1,
    // 2, -3) gives 1.5 m.
    const float r = Positive(radius_ * Mathf::Max(a.x, Mathf::Max(a.y, a.z)), *this, "radius");
    physics::ColliderShape out;
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
    out.inertiaPerKg = InertiaPerKg(*out.shape);
    return out;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // BuildShape indexes the scale with this value, so a number outside 0 to 2 must not be stored.
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on \"" + name() + "\": direction " + std::to_string(axis) +
                     " is not 0, 1 or 2; keeping " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

physics::ColliderShape CapsuleCollider::BuildShape(Vector3 lossyScale, bool) const {
    const Vector3 a = AbsScale(lossyScale);
    const float along = a[direction_];
    // The two axes across the capsule, wrapped with modulo 3: for direction 1 they are z and x.
    // The larger scale sets the radius, since the cross-section stays round.
    const float across = Mathf::Max(a[(direction_ + 1) % 3], a[(direction_ + 2) % 3]);
    const float r = Positive(radius_ * across, *this, "radius");
    // The height runs from tip to tip, while Bullet wants the length between the cap centres.
    // Radius 0.5 and height 2 along y under scale (1, 2, 3) give r = 1.5 and a cylinder of 4 - 3 =
    // 1 m. When the height is below the diameter this stays 0 and the capsule becomes a sphere.
    const float cylinder = Mathf::Max(height_ * along - 2.0f * r, 0.0f);
    physics::ColliderShape out;
    if (direction_ == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (direction_ == 2) {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    } else {
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    }
    // The cylinder plus its two half-sphere caps, which together make one full sphere.
    out.volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
    out.inertiaPerKg = InertiaPerKg(*out.shape);
    return out;
}

}  // namespace ks
