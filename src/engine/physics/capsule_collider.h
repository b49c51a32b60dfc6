#pragma once
// A capsule collider: a cylinder with half-sphere caps.

#include "engine/physics/collider.h"

namespace ks {

class CapsuleCollider final : public Collider {
public:
    std::string_view typeName() const override { return "CapsuleCollider"; }

    /// Cap radius (m; default 0.5).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Length from tip to tip, caps included (m; default 2; never less than two radii).
    float height() const { return height_; }
    void SetHeight(float height);
    /// The local axis the capsule runs along: 0 = x, 1 = y (default), 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const override;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace ks
