#pragma once
// A hinge: the bodies turn about one axis (knees, elbows, the spine).

#include "engine/physics/joint.h"

namespace ks {

/// Angle range (degrees) of a hinge, measured from the rest pose, positive turning clockwise looking
/// along the axis.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
};

class HingeJoint final : public Joint {
public:
    std::string_view typeName() const override { return "HingeJoint"; }

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(JointLimits limits);
    /// Angle of the connected body relative to the rest pose (degrees), as the limits count it.
    float angle() const;

private:
    std::unique_ptr<btTypedConstraint> Build(Rigidbody& own, Rigidbody* other) const override;
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace ks
