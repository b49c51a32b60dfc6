#pragma once
// Skid marks: while the rear wheel slides or the front brake bites hard, one copy of the decal
// template per physics tick and wheel, at the wheel's contact point, turned to face the mark laid
// before it. The marks then live on their own (skidMarksDestroy fades and removes each one).
//
// MySkidMarks and MySkidMarks1 (my_skid_marks.h) pick the bike class they watch.

#include <string_view>

#include "bike/bike_component.h"
#include "engine/core/behaviour.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "engine/physics/wheel_hit.h"
#include "rider/skid_marks/skid_mark_template.h"

namespace ks {
class WheelCollider;
}

namespace kickstand {

class BikeSkidMarks : public ks::Behaviour {
public:
    std::string_view typeName() const override { return typeName_; }

    /// The bike component on the same object, found at creation.
    ks::Handle<BikeComponent> linkToBike;
    /// The decal template; its local scale x is set to each wheel's width factor before a copy.
    SkidMarkTemplate skidMarkDecal;
    /// Ground contact of the wheel being marked.
    ks::WheelHit hit;
    /// Position and orientation of the mark being laid (world).
    ks::Vector3 skidMarkPos;
    ks::Quaternion rotationToLastSkidmark = ks::Quaternion::identity();
    /// Position of the previous mark; zero until the first one. Never reset, so a new skid's
    /// first mark faces the last mark of the one before.
    ks::Vector3 lastSkidMarkPos;
    /// lastSkidMarkPos - skidMarkPos.
    ks::Vector3 relativePos;

    /// Width factors of the two wheels' marks.
    static constexpr float kRearWidth = 1.0f;
    static constexpr float kFrontWidth = 0.6f;
    /// (m) marks sit this far above the contact point, clear of the ground.
    static constexpr float kLift = 0.02f;

    void Start() override;
    void FixedUpdate() override;

protected:
    BikeSkidMarks(std::string_view typeName, const PublishedBikeValues& published);
    virtual ks::Handle<BikeComponent> FindBike() const = 0;

private:
    /// True when the wheel touches the ground (filling hit).
    bool Grounded(const ks::WheelCollider& wheel);
    void LayMark(float widthFactor);

    std::string_view typeName_;
    const PublishedBikeValues& published_;
    bool ready_ = false;
};

}  // namespace kickstand
