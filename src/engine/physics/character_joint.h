#pragma once
// A ragdoll's ball joint (hips, shoulders, neck): twist about the axis within [low, high], swing of the
// axis within an ellipse of swing1 (about swingAxis) by swing2 (about the axis perpendicular to both).

#include "engine/physics/joint.h"

namespace ks {

/// One angular limit (degrees).
struct SoftJointLimit {
    float limit = 0.0f;
};

class CharacterJoint final : public Joint {
public:
    std::string_view typeName() const override { return "CharacterJoint"; }

    /// Swing axis in this object's local space (made perpendicular to the twist axis).
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vector3 localAxis);
    SoftJointLimit lowTwistLimit() const { return lowTwist_; }
    SoftJointLimit highTwistLimit() const { return highTwist_; }
    SoftJointLimit swing1Limit() const { return swing1_; }
    SoftJointLimit swing2Limit() const { return swing2_; }
    void SetTwistLimits(SoftJointLimit low, SoftJointLimit high);
    void SetSwingLimits(SoftJointLimit swing1, SoftJointLimit swing2);

private:
    std::unique_ptr<btTypedConstraint> Build(Rigidbody& own, Rigidbody* other) const override;
    Vector3 swingAxis_{0, 1, 0};
    SoftJointLimit lowTwist_{-20.0f};
    SoftJointLimit highTwist_{70.0f};
    SoftJointLimit swing1_{40.0f};
    SoftJointLimit swing2_{40.0f};
};

}  // namespace ks
