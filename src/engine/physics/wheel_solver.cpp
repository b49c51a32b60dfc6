#include "engine/physics/wheel_solver.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/coupled_springs.h"
#include "engine/physics/physics_tag.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sprung_mass.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

namespace {

constexpr float kSlipSpeedFloor = 2.0f;  // m/s: v_min of the slip ratios, away from the 0/0 at rest
constexpr float kHoldSpeed = 0.3f;       // m/s: below this the tyre holds with its peak grip
constexpr float kHoldBlendSpeed = 1.0f;  // m/s: by this the plain curve takes over again
constexpr float kSubStepSpeed = 5.0f;    // m/s: below this the tyre runs three sub-steps
constexpr int kLowSpeedSubSteps = 3;
constexpr float kBumpStopBias = 0.2f;      // share of the over-compression removed per tick
constexpr float kMinimumRadius = 0.01f;    // m
constexpr float kMinimumWheelMass = 0.1f;  // kg
constexpr size_t kMaxWheelsPerBody = 16;   // more are driven without sprung masses of their own

struct Contact {
    btRigidBody* ground = nullptr;  // a dynamic body under the wheel, or nullptr
    btVector3 point;
    btVector3 normal;
    float load = 0.0f;        // N
    float overTravel = 0.0f;  // m past full compression
    float closing = 0.0f;     // m/s the contact closes in by the end of the step, before the springs
};

const physics::PhysicsTag* TagOf(const btCollisionObject* o) {
    return static_cast<const physics::PhysicsTag*>(o->getUserPointer());
}

/// 1 / effective mass of the body at offset r from its centre of mass along dir.
float InverseMassAt(const btRigidBody& b, const btVector3& r, const btVector3& dir) {
    if (b.getInvMass() == 0.0f) return 0.0f;
    const btVector3 rn = r.cross(dir) * b.getAngularFactor();
    return b.getInvMass() + rn.dot(b.getInvInertiaTensorWorld() * rn);
}

/// What both bodies at a contact resist along dir: 1 / (1/m_a + 1/m_b).
float EffectiveMass(const btRigidBody& body, const btRigidBody* ground, const btVector3& point,
                    const btVector3& dir) {
    float k = InverseMassAt(body, point - body.getCenterOfMassPosition(), dir);
    if (ground) k += InverseMassAt(*ground, point - ground->getCenterOfMassPosition(), dir);
    return k > 0.0f ? 1.0f / k : 0.0f;
}

btVector3 RelativeVelocity(const btRigidBody& body, const Contact& c) {
    btVector3 v = body.getVelocityInLocalPoint(c.point - body.getCenterOfMassPosition());
    if (c.ground) v -= c.ground->getVelocityInLocalPoint(c.point - c.ground->getCenterOfMassPosition());
    return v;
}

void Push(btRigidBody& body, const Contact& c, const btVector3& impulse) {
    body.applyImpulse(impulse, c.point - body.getCenterOfMassPosition());
    if (c.ground) {
        c.ground->applyImpulse(-impulse, c.point - c.ground->getCenterOfMassPosition());
        c.ground->activate(true);
    }
}

float SpinInertia(const WheelCollider& w) {
    const float r = Mathf::Max(w.radius, kMinimumRadius);
    return 0.5f * Mathf::Max(w.mass, kMinimumWheelMass) * r * r;
}

bool Finite(float v) {
    return std::isfinite(v);
}

/// Settings that would poison the solver are logged once and read as safe values.
bool SettingsUsable(WheelCollider& w, bool& warned) {
    const bool ok = Finite(w.radius) && Finite(w.suspensionDistance) && Finite(w.motorTorque) &&
                    Finite(w.brakeTorque) && Finite(w.steerAngle) && Finite(w.mass) &&
                    Finite(w.wheelDampingRate) && Finite(w.suspensionSpring.spring) &&
                    Finite(w.suspensionSpring.damper) && Finite(w.suspensionSpring.targetPosition) &&
                    Finite(w.center.x) && Finite(w.center.y) && Finite(w.center.z);
    if (!ok && !warned) {
        warned = true;
        Log::Warning("WheelCollider on \"" + w.name() +
                     "\": a setting is not a finite number; the wheel does nothing until it is fixed");
    }
    return ok;
}

}  // namespace

void WheelSolver::Solve(Rigidbody& body, float dt, const btCollisionWorld& world) {
    btRigidBody& rb = *body.body_;
    const std::vector<WheelCollider*>& wheels = body.wheels_;

    // A driven, braked or steered body never stays asleep.
    bool inputChanged = false;
    for (const WheelCollider* w : wheels)
        inputChanged |= w->motorTorque != 0.0f || w->brakeTorque != w->lastBrake_ ||
                        w->steerAngle != w->lastSteer_ || w->motorTorque != w->lastMotor_;
    if (!rb.isActive() && !body.isKinematic_) {
        if (!inputChanged) return;
        rb.activate(true);
    }

    // 1. Sprung masses about the centre of mass as it is now.
    const physics::Pose bodyPose = physics::ToKsPose(rb.getWorldTransform());  // centre-of-mass frame
    const Quaternion bodyInverse = Quaternion::Inverse(bodyPose.rotation);
    std::array<Vector2, kMaxWheelsPerBody> positions;
    std::array<float, kMaxWheelsPerBody> shares{};
    const size_t shared = std::min(wheels.size(), kMaxWheelsPerBody);
    for (size_t i = 0; i < shared; ++i) {
        const Vector3 local =
            bodyInverse * (wheels[i]->transform().TransformPoint(wheels[i]->center) - bodyPose.position);
        positions[i] = {local.x, local.z};
    }
    physics::ShareByLeverRule(std::span(positions.data(), shared), body.isKinematic_ ? 0.0f : body.mass_,
                              std::span(shares.data(), shared));

    const btVector3 gravity = rb.getGravity();
    const float g = gravity.length();
    const btVector3 skyward = g > 0.0f ? -gravity / g : btVector3(0, 1, 0);

    // 2. Suspension: find the contacts, then solve the springs together.
    std::array<Contact, kMaxWheelsPerBody> contacts;
    std::array<float, kMaxWheelsPerBody> rhs{}, stiffness{}, impulses{};
    std::array<float, kMaxWheelsPerBody * kMaxWheelsPerBody> response{};
    std::array<size_t, kMaxWheelsPerBody> springOf{};  // wheel index of each solved spring
    size_t springs = 0;
    // Closing speed the step will add by itself: gravity and the forces the game applied this tick.
    const btVector3 linearKick = (gravity + rb.getTotalForce() * rb.getInvMass()) * rb.getLinearFactor() * dt;
    const btVector3 angularKick =
        rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * rb.getAngularFactor() * dt;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        w.sprungMass_ = i < shared ? shares[i] : 0.0f;
        w.lastMotor_ = w.motorTorque;
        w.lastBrake_ = w.brakeTorque;
        w.lastSteer_ = w.steerAngle;
        const float travelMax = Mathf::Max(w.suspensionDistance, 0.0f);
        const float radius = Mathf::Max(w.radius, kMinimumRadius);
        w.grounded_ = false;
        w.travel_ = travelMax;
        w.compression_ = 0.0f;
        Contact& c = contacts[i];
        c.load = 0.0f;
        if (!SettingsUsable(w, w.warnedBadSettings_)) continue;
        const Transform& t = w.transform();
        const Vector3 origin = t.TransformPoint(w.center);
        const Vector3 up = t.up();
        w.rayFrom_ = origin;
        w.rayTo_ = origin - up * (travelMax + radius);
        physics::ClosestRay ray(physics::ToBt(w.rayFrom_), physics::ToBt(w.rayTo_), physics::AllLayersMask,
                                &body);
        physics::CastRay(world, ray);
        if (!ray.hasHit() || !ray.collider) continue;

        const float distance = ray.m_closestHitFraction * (travelMax + radius);
        c.overTravel = radius - distance;  // > 0: past full compression
        c.point = ray.hitPoint;
        c.normal = ray.hitNormal.normalized();
        c.ground = nullptr;
        if (const physics::PhysicsTag* tag = TagOf(ray.m_collisionObject);
            tag && tag->body && tag->body->body_ && !tag->body->isKinematic_)
            c.ground = tag->body->body_.get();
        w.grounded_ = true;
        w.travel_ = Mathf::Clamp(distance - radius, 0.0f, travelMax);
        w.compression_ = travelMax - w.travel_;
        w.hit_ = WheelHit{};
        w.hit_.point = physics::ToKs(c.point);
        w.hit_.normal = physics::ToKs(c.normal);
        w.hit_.collider = ray.collider;
        if (body.isKinematic_ || rb.getInvMass() == 0.0f) continue;

        // F = P + k (x' - x_t) + c ẋ' with x' = x + ẋ' dt and ẋ' the closing speed after the pushes:
        // implicit, so stiff springs on light sprung masses stay stable; at rest ẋ' = 0 and the
        // preload P = m_sprung g (n·up) holds the weight exactly, further load compresses by load / k.
        const float k = Mathf::Max(w.suspensionSpring.spring, 0.0f);
        const float damper = Mathf::Max(w.suspensionSpring.damper, 0.0f);
        const float target = Mathf::Clamp01(w.suspensionSpring.targetPosition) * travelMax;
        const float preload = w.sprungMass_ * g * Mathf::Max(c.normal.dot(skyward), 0.0f);
        const btVector3 r = c.point - rb.getCenterOfMassPosition();
        c.closing = -(RelativeVelocity(rb, c) + linearKick + angularKick.cross(r)).dot(c.normal);
        const float stiffDamp = k * dt + damper;
        rhs[springs] = dt * (preload + k * (w.compression_ - target) + stiffDamp * c.closing);
        stiffness[springs] = dt * stiffDamp;
        springOf[springs++] = i;
    }
    for (size_t a = 0; a < springs; ++a) {
        const Contact& ca = contacts[springOf[a]];
        const btVector3 ra = ca.point - rb.getCenterOfMassPosition();
        for (size_t b = 0; b < springs; ++b) {
            const Contact& cb = contacts[springOf[b]];
            const btVector3 rb_ = cb.point - rb.getCenterOfMassPosition();
            // Pushing at b along its normal changes a's closing speed by -(Δv at a)·n_a.
            const btVector3 dw = rb.getInvInertiaTensorWorld() *
                                 (rb_.cross(cb.normal) * rb.getAngularFactor()) * rb.getAngularFactor();
            float wab = (cb.normal * rb.getInvMass() * rb.getLinearFactor() + dw.cross(ra)).dot(ca.normal);
            if (a == b && ca.ground)
                wab += InverseMassAt(*ca.ground, ca.point - ca.ground->getCenterOfMassPosition(), ca.normal);
            response[a * springs + b] = wab;
        }
    }
    physics::SolvePushingSprings(std::span(response.data(), springs * springs),
                                 std::span(stiffness.data(), springs), std::span(rhs.data(), springs),
                                 std::span(impulses.data(), springs));
    for (size_t a = 0; a < springs; ++a) contacts[springOf[a]].load = impulses[a] / dt;
    // The springs act at once, on the velocities they were solved from.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (contacts[i].load > 0.0f) Push(rb, contacts[i], contacts[i].normal * (contacts[i].load * dt));
    // Bump stops: at full compression a wheel pushes as hard as it takes to stop closing in.
    for (size_t i = 0; i < wheels.size(); ++i) {
        Contact& c = contacts[i];
        if (!wheels[i]->grounded_ || c.overTravel <= 0.0f || body.isKinematic_ || rb.getInvMass() == 0.0f)
            continue;
        const btVector3 r = c.point - rb.getCenterOfMassPosition();
        const float closing = -(RelativeVelocity(rb, c) + linearKick + angularKick.cross(r)).dot(c.normal);
        const float pointMass = EffectiveMass(rb, c.ground, c.point, c.normal);
        const float stop = Mathf::Max(pointMass * (closing + kBumpStopBias * c.overTravel / dt), 0.0f);
        if (stop <= 0.0f) continue;
        Push(rb, c, c.normal * stop);
        c.load += stop / dt;
    }
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i]->grounded_) wheels[i]->hit_.force = contacts[i].load;

    // 3. Tyres and wheel spin.
    const float speed = rb.getLinearVelocity().length();
    const int subSteps = body.isKinematic_ ? 1 : (speed < kSubStepSpeed ? kLowSpeedSubSteps : 1);
    const float h = dt / static_cast<float>(subSteps);
    for (int step = 0; step < subSteps; ++step) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelCollider& w = *wheels[i];
            if (!SettingsUsable(w, w.warnedBadSettings_)) continue;
            const float inertia = SpinInertia(w);
            const float radius = Mathf::Max(w.radius, kMinimumRadius);
            w.omega_ += w.motorTorque * h / inertia;
            w.omega_ /= 1.0f + h * Mathf::Max(w.wheelDampingRate, 0.0f) / inertia;
            const Contact& c = contacts[i];
            // Angular impulse the brake can give; rolling resistance brakes lightly on the ground.
            const float rolling =
                c.load > 0.0f && w.grounded_ ? Mathf::Max(w.rollingResistance, 0.0f) * c.load * radius : 0.0f;
            const float brake = (Mathf::Max(w.brakeTorque, 0.0f) + rolling) * h;
            if (!w.grounded_ || body.isKinematic_ || c.load <= 0.0f) {
                // In the air the brake only slows the spin, down to zero.
                const float stop = Mathf::Min(Mathf::Abs(w.omega_) * inertia, brake);
                w.omega_ -= Mathf::Sign(w.omega_) * stop / inertia;
                continue;
            }
            // Contact frame: the steered rolling direction laid on the ground, and its right.
            const Quaternion steer = Quaternion::AngleAxis(w.steerAngle, Vector3::up());
            const btVector3 heading = physics::ToBt(w.transform().rotation() * (steer * Vector3::forward()));
            btVector3 forward = heading - c.normal * heading.dot(c.normal);
            if (forward.length2() < 1e-8f) continue;  // wheel standing on its side
            forward.normalize();
            const btVector3 side = c.normal.cross(forward);

            // The velocity the step will end with: gravity pulling down a slope is held, not chased.
            const btVector3 v = RelativeVelocity(rb, c) + linearKick +
                                angularKick.cross(c.point - rb.getCenterOfMassPosition());
            const float vLong = v.dot(forward);
            const float vLat = v.dot(side);
            const float slipBase = Mathf::Max(Mathf::Abs(vLong), kSlipSpeedFloor);
            const float hold = 1.0f - Mathf::Clamp01((Mathf::Max(Mathf::Sqrt(vLong * vLong + vLat * vLat),
                                                                 Mathf::Abs(w.omega_ * radius)) -
                                                      kHoldSpeed) /
                                                     (kHoldBlendSpeed - kHoldSpeed));

            // Forward: first try the wheel held still by the brake.
            const float mForward = EffectiveMass(rb, c.ground, c.point, forward);
            const float wheelMass = inertia / (radius * radius);  // spin inertia felt at the rim
            float omega = w.omega_;
            float lockedNeeded = -inertia * omega;  // brake impulse that would stop the wheel
            auto forwardBound = [&](float slip) {
                const float curve = Mathf::Abs(w.forwardFriction.Evaluate(slip));
                return Mathf::Lerp(curve, w.forwardFriction.Peak(), hold) * c.load * h;
            };
            float pForward;
            bool locked = false;
            {
                const float boundLocked = forwardBound(vLong / slipBase);
                const float p = Mathf::Clamp(-vLong * mForward, -boundLocked, boundLocked);
                lockedNeeded += p * radius;
                if (brake > 0.0f && Mathf::Abs(lockedNeeded) <= brake) {
                    pForward = p;
                    locked = true;
                }
            }
            if (!locked) {
                // The brake slips: all of it goes against the spin, and the tyre turns a free wheel.
                const float brakeNow = Mathf::Min(brake, Mathf::Abs(omega) * inertia);
                omega -= Mathf::Sign(omega) * brakeNow / inertia;
                const float slip = (vLong - omega * radius) / slipBase;
                const float bound = forwardBound(slip);
                const float needed =
                    -(vLong - omega * radius) / (1.0f / Mathf::Max(mForward, 1e-6f) + 1.0f / wheelMass);
                pForward = Mathf::Clamp(needed, -bound, bound);
            }
            const float sideSlip = Mathf::Atan2(vLat, slipBase);
            const float mSide = EffectiveMass(rb, c.ground, c.point, side);
            const float boundSide = Mathf::Lerp(Mathf::Abs(w.sidewaysFriction.Evaluate(sideSlip)),
                                                w.sidewaysFriction.Peak(), hold) *
                                    c.load * h;
            float pSide = Mathf::Clamp(-vLat * mSide, -boundSide, boundSide);

            // Friction ellipse: the two directions share one grip, each at most its curve's peak.
            const float peakForward = w.forwardFriction.Peak() * c.load * h;
            const float peakSide = w.sidewaysFriction.Peak() * c.load * h;
            if (peakForward > 0.0f && peakSide > 0.0f) {
                const float e = (pForward / peakForward) * (pForward / peakForward) +
                                (pSide / peakSide) * (pSide / peakSide);
                if (e > 1.0f) {
                    const float s = 1.0f / Mathf::Sqrt(e);
                    pForward *= s;
                    pSide *= s;
                }
            }
            w.omega_ = locked ? 0.0f : omega - pForward * radius / inertia;
            Push(rb, c, forward * pForward + side * pSide);
            w.hit_.sidewaysSlip = sideSlip;
            w.hit_.forwardDir = physics::ToKs(forward);
            w.hit_.sidewaysDir = physics::ToKs(side);
            if (step + 1 < subSteps) continue;  // only the tick's last sub-step is reported
            // The slip left once the tyre has pushed; a gripping tyre leaves none, so it reports the
            // slip its curve needs for the force instead (driving forward reads negative).
            const float vAfter = (RelativeVelocity(rb, c) + linearKick +
                                  angularKick.cross(c.point - rb.getCenterOfMassPosition()))
                                     .dot(forward);
            const float slipLeft =
                (vAfter - w.omega_ * radius) / Mathf::Max(Mathf::Abs(vAfter), kSlipSpeedFloor);
            const float working =
                -Mathf::Sign(pForward) * w.forwardFriction.SlipFor(Mathf::Abs(pForward) / (c.load * h));
            w.hit_.forwardSlip = Mathf::Abs(slipLeft) > Mathf::Abs(working) ? slipLeft : working;
        }
    }
    for (WheelCollider* w : wheels)
        w->spinAngle_ = Mathf::Repeat(w->spinAngle_ + w->omega_ * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace ks
