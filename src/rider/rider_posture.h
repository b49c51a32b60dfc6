#pragma once
// How the rider's sideways lean and fore/aft shift follow the control hub, and how they relax when
// the player lets go. Values run nominally -1…1 with the sign of the input that drives them.

namespace kickstand {

/// The hub's four axes as the rider reads them.
struct RiderInputs {
    float Horizontal = 0.0f;
    float Vertical = 0.0f;
    float HorizontalMassShift = 0.0f;
    float VerticalMassShift = 0.0f;
};

struct RiderPosture {
    /// Sent as "lean".
    float lean = 0.0f;
    /// Sent as "moveAlong".
    float moveAlong = 0.0f;
};

/// The eight following rules, in order: steering (8/s), throttle and brake (3/s), sideways shift (6/s),
/// fore/aft shift (3/s). A rule moves its value towards -1 or 1 and stops at its input, so a smaller
/// input on the same side snaps the value to it at once.
void FollowInputs(RiderPosture& posture, const RiderInputs& in, float dt);

/// With no sideways input the lean steps back by 6/s, with no fore/aft input the shift by 2/s. There is
/// no snap to zero: a value within one step of 0 crosses it and comes straight back.
void ComeBack(RiderPosture& posture, const RiderInputs& in, float dt);

}  // namespace kickstand
