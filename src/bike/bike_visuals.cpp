// The suspension and wheel visuals of the bike's physics tick: the visible wheels follow the wheel
// colliders' ground contact, the swing arm, fork and handlebar follow the wheels, and the spring
// rates stiffen under the boost and recover afterwards.

#include "bike/bike_component.h"
#include "bike/spring_rates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"

namespace kickstand {

namespace {
constexpr std::string_view kFrontWheelObject = "coll_front_wheel";

void SetSpringRate(ks::WheelCollider& wheel, float rate) {
    // The whole spring is rewritten; only its rate changes.
    ks::JointSpring spring = wheel.suspensionSpring;
    spring.spring = rate;
    wheel.suspensionSpring = spring;
}

void PaintBlack(const ks::Handle<ks::GameObject>& object) {
    if (!object) return;
    if (ks::Handle<ks::MeshRenderer> renderer = object->GetComponent<ks::MeshRenderer>())
        renderer->material().SetColor(ks::Color::black());
}
}  // namespace

// Places and turns the visible wheel, which must be the first child of the collider's object. With
// no child it returns before touching isFrontWheelInAir_, which then keeps its last value.
void BikeComponent::ApplyLocalPositionToVisuals(ks::WheelCollider& collider) {
    ks::Transform& wheelObject = collider.transform();
    if (wheelObject.childCount() == 0) return;
    ks::Transform& visible = wheelObject.GetChild(0);
    wheelCCenter_ = wheelObject.TransformPoint(collider.center);
    const ks::Vector3 up = wheelObject.up();
    bool inAir = false;
    // The ray runs from the wheel centre down the full travel plus one radius, 0.2 + 0.32 = 0.52 m
    // with the default tuning. A hit puts the hub one radius above the contact point; a miss lets
    // it hang at full travel.
    if (ks::Physics::Raycast(wheelCCenter_, -up, hit_, collider.suspensionDistance + collider.radius)) {
        visible.SetPosition(hit_.point + up * collider.radius);
    } else {
        visible.SetPosition(wheelCCenter_ - up * collider.suspensionDistance);
        inAir = true;
    }
    // The flag belongs to the front wheel alone, so a call for the rear collider must not
    // overwrite it. The match is by object name.
    if (wheelObject.gameObject().name() == kFrontWheelObject) isFrontWheelInAir_ = inAir;
    const ks::Vector3 euler = visible.localEulerAngles();
    // Keeping euler.x preserves the spin built up so far; the rotation below adds this tick's
    // share. At 60 rpm and a 0.02 s tick that is 0.02 × 60 / 60 × 360 = 7.2 degrees.
    visible.SetLocalEulerAngles({euler.x, collider.steerAngle - euler.z, euler.z});
    visible.Rotate({ks::Time::fixedDeltaTime() * collider.rpm() / 60.0f * 360.0f, 0.0f, 0.0f});
}

void BikeComponent::UpdateSuspensionVisuals() {
    if (rearPendulumn && meshRearWheel) {
        const ks::Vector3 euler = rearPendulumn->localEulerAngles();
        const float travel = meshRearWheel->transform().localPosition().y;
        // Each centimetre of wheel height tilts the arm by one degree: a local y of 0.08 gives 0
        // degrees, 0.1 gives 2.
        rearPendulumn->SetLocalEulerAngles({travel * 100.0f - 8.0f, euler.y, euler.z});
    }
    if (suspensionFront_down && meshFrontWheel) {
        ks::Transform& wheel = meshFrontWheel->transform();
        ks::Vector3 leg = suspensionFront_down->localPosition();
        leg.y = wheel.localPosition().y - 0.15f;
        suspensionFront_down->SetLocalPosition(leg);
        ks::Vector3 p = wheel.localPosition();
        // The offset is taken from the wheel's current z, so a second call without repositioning
        // the wheel moves it again. With the wheel at y = -0.15, leg.y is -0.3 and z drops by
        // 0.02.
        p.z -= (leg.y + 0.4f) / 5.0f;
        wheel.SetLocalPosition(p);
    }
    PaintWheelsBlack();
}

void BikeComponent::PaintWheelsBlack() {
    PaintBlack(meshFrontWheel);
    PaintBlack(meshRearWheel);
}

void BikeComponent::TurnSteeringBar() {
    if (!steeringWheel) return;
    const ks::Quaternion q = coll_frontWheel->transform().rotation();
    // q.z is a quaternion component used as degrees: at most one degree of roll.
    steeringWheel->SetRotation(q * ks::Quaternion::Euler(0.0f, coll_frontWheel->steerAngle, q.z));
}

// The new rate is worked out from the collider's present one and written back, so successive calls
// build on each other.
void BikeComponent::StiffenRearSpring() {
    ks::WheelCollider& rear = *coll_rearWheel;
    const float pitch = transform().localEulerAngles().x;
    SetSpringRate(rear, StiffenedRearRate(pitch, rear.suspensionSpring.spring, normalRearSuspSpring_));
}

void BikeComponent::RearSuspensionRestoration() {
    ks::WheelCollider& rear = *coll_rearWheel;
    SetSpringRate(rear, RelaxedRearRate(rear.suspensionSpring.spring, normalRearSuspSpring_));
}

void BikeComponent::FrontSuspensionRestoration(int sprWeakness) {
    ks::WheelCollider& front = *coll_frontWheel;
    // The drop to sprWeakness happens once per raised flag. The recovery step below still runs in
    // the same call and reads the weakened rate back from the collider.
    if (forgeBlocked_) {
        SetSpringRate(front, static_cast<float>(sprWeakness));
        forgeBlocked_ = false;
    }
    SetSpringRate(front, RecoveredFrontRate(front.suspensionSpring.spring, normalFrontSuspSpring_));
}

}  // namespace kickstand
