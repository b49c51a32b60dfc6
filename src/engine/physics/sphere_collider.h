#pragma once
// A sphere collider.

#include "engine/physics/collider.h"

namespace ks {

class SphereCollider final : public Collider {
public:
    std::string_view typeName() const override { return "SphereCollider"; }

    /// Radius (m; default 0.5), scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const override;
    float radius_ = 0.5f;
};

}  // namespace ks
