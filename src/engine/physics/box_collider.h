#pragma once
// A box collider.

#include "engine/physics/collider.h"

namespace ks {

class BoxCollider final : public Collider {
public:
    std::string_view typeName() const override { return "BoxCollider"; }

    /// Edge lengths in the object's local space (m; default 1, scaled with the object).
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

private:
    physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const override;
    Vector3 size_{1, 1, 1};
};

}  // namespace ks
