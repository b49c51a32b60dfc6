#include "rider/rider_posture.h"

namespace kickstand {

namespace {

// Towards -1 while the input is negative, stopping at the input.
void TowardsNegative(float& value, float input, float ratePerSecond, float dt) {
    if (!(input < 0.0f) || !(value > -1.0f)) return;
    value -= ratePerSecond * dt;
    if (value < input) value = input;
}

void TowardsPositive(float& value, float input, float ratePerSecond, float dt) {
    if (!(input > 0.0f) || !(value < 1.0f)) return;
    value += ratePerSecond * dt;
    if (value > input) value = input;
}

// One step towards 0 from each side in turn; the second test sees the first step's result.
void Relax(float& value, float step) {
    if (value > 0.0f) value -= step;
    if (value < 0.0f) value += step;
}

}  // namespace

void FollowInputs(RiderPosture& p, const RiderInputs& in, float dt) {
    TowardsNegative(p.lean, in.Horizontal, 8.0f, dt);
    TowardsPositive(p.lean, in.Horizontal, 8.0f, dt);
    TowardsPositive(p.moveAlong, in.Vertical, 3.0f, dt);
    TowardsNegative(p.moveAlong, in.Vertical, 3.0f, dt);
    TowardsNegative(p.lean, in.HorizontalMassShift, 6.0f, dt);
    TowardsPositive(p.lean, in.HorizontalMassShift, 6.0f, dt);
    TowardsPositive(p.moveAlong, in.VerticalMassShift, 3.0f, dt);
    TowardsNegative(p.moveAlong, in.VerticalMassShift, 3.0f, dt);
}

void ComeBack(RiderPosture& p, const RiderInputs& in, float dt) {
    if (in.Horizontal == 0.0f && in.HorizontalMassShift == 0.0f) Relax(p.lean, 6.0f * dt);
    if (in.Vertical == 0.0f && in.VerticalMassShift == 0.0f) Relax(p.moveAlong, 2.0f * dt);
}

}  // namespace kickstand
