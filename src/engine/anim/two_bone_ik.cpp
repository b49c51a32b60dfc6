#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Any unit vector at right angles to dir.
Vector3 AnyPerpendicular(Vector3 dir) {
    Vector3 p = Vector3::Cross(dir, Vector3::up());
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(dir, Vector3::right());
    return p.normalized();
}

// The part of v at right angles to the unit vector dir, normalised; zero when v is (nearly) along dir.
Vector3 Across(Vector3 v, Vector3 dir) {
    const Vector3 p = v - dir * Vector3::Dot(v, dir);
    return p.sqrMagnitude() > 1e-10f ? p.normalized() : Vector3{};
}
}  // namespace

TwoBoneTurns SolveTwoBoneIK(const TwoBoneChain& chain, Vector3 target, Vector3 hint) {
    const TwoBoneTurns none;
    if (!Finite(chain.root) || !Finite(chain.middle) || !Finite(chain.end) || !Finite(target) ||
        !Finite(hint))
        return none;
    const Vector3 upper = chain.middle - chain.root;
    const Vector3 lower = chain.end - chain.middle;
    const float a = upper.magnitude();
    const float b = lower.magnitude();
    if (a < 1e-5f || b < 1e-5f) return none;

    // Direction to the target; a target on the shoulder keeps the direction the hand has now.
    Vector3 toTarget = target - chain.root;
    float d = toTarget.magnitude();
    Vector3 dir;
    if (d > 1e-5f) {
        dir = toTarget / d;
    } else {
        dir = (chain.end - chain.root).normalized();
        if (dir.sqrMagnitude() < 0.5f) dir = upper / a;
    }
    const float slack = 1e-4f * (a + b);
    d = std::clamp(d, std::fabs(a - b) + slack, a + b - slack);

    const float cosAngle = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));

    // The bend: towards the hint, else the elbow's present side, else any side.
    Vector3 bend = Across(hint - chain.root, dir);
    if (bend.sqrMagnitude() < 0.5f) bend = Across(upper, dir);
    if (bend.sqrMagnitude() < 0.5f) bend = AnyPerpendicular(dir);

    const Vector3 middle = chain.root + dir * (a * cosAngle) + bend * (a * sinAngle);
    TwoBoneTurns turns;
    turns.root = Quaternion::FromToRotation(upper, middle - chain.root);
    const Vector3 endAfterRoot = chain.root + turns.root * (chain.end - chain.root);
    const Vector3 end = chain.root + dir * d;
    turns.middle = Quaternion::FromToRotation(endAfterRoot - middle, end - middle);
    return turns;
}

}  // namespace ks
