#pragma once
// The rider on a ghost or replay bike, which has no hub, body or rider component: each shown pose
// sets his animator as the live rider's would be set on that bike, the lean from the bike's roll,
// the fore/aft shift from the tick's throttle, brake and weight shift, the foot-down and pushing
// layers from the bike's speed; the IK pass keeps his hands on the grips.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "replay/run_record.h"

namespace ks {
class Animator;
class Transform;
}  // namespace ks

namespace kickstand {

/// The roll (degrees) at which the rider leans fully into the turn.
inline constexpr float kGhostFullLeanDegrees = 35.0f;
/// The speed is measured over this many ticks: over one, a centimetre is 1.8 km/h.
inline constexpr int kGhostSpeedTicks = 5;

class GhostBikeRider final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "GhostBikeRider"; }

    ks::Handle<ks::Animator> animator;
    ks::Handle<ks::Transform> rightGrip;
    ks::Handle<ks::Transform> leftGrip;

    /// Poses him for tick `tick` of this run.
    void Pose(const RunRecord& run, std::size_t tick);

    void OnAnimatorIK(int layer) override;

private:
    float reverseSpeed_ = 0.0f;
};

}  // namespace kickstand
