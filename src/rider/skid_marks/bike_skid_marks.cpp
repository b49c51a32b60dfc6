/*
 * Turns wheel state into skid marks on each physics tick. Start finds the bike and sets ready_
 * only when both wheel colliders exist; FixedUpdate then tests the rear wheel before the front.
 * Grounded fills hit and LayMark reads it, so the two must run back to back for the same wheel.
 * Both wheels share lastSkidMarkPos, which chains their marks together.
 */
#include "rider/skid_marks/bike_skid_marks.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "rider/sound/skid_rules.h"

namespace kickstand {

BikeSkidMarks::BikeSkidMarks(std::string_view typeName, const PublishedBikeValues& published)
    : typeName_(typeName), published_(published) {}

void BikeSkidMarks::Start() {
    const std::string who = std::string(typeName_) + " on \"" + name() + "\": ";
    linkToBike = FindBike();
    if (!linkToBike || !linkToBike->coll_frontWheel || !linkToBike->coll_rearWheel) {
        ks::Log::Error(who +
                       "no bike component of its class with two wheel colliders; no marks will be laid");
        return;
    }
    if (!skidMarkDecal.prefab.valid())
        ks::Log::Warning(who + "skidMarkDecal has no template; skids will leave no marks");
    ready_ = true;
}

bool BikeSkidMarks::Grounded(const ks::WheelCollider& wheel) {
    return wheel.GetGroundHit(hit);
}

void BikeSkidMarks::FixedUpdate() {
    if (!ready_) return;
    const BikeComponent& bike = *linkToBike;
    // Both slip tests use this speed and run before Grounded, so the ground is queried only for a
    // wheel that skids.
    const float speed = published_.bikeSpeed;
    // 1. Rear wheel sliding.
    if (RearWheelSlides(bike.coll_rearWheel->sidewaysFriction.stiffness, speed) &&
        Grounded(*bike.coll_rearWheel))
        LayMark(kRearWidth);
    // 2. Front brake biting.
    if (FrontWheelSkids(bike.coll_frontWheel->brakeTorque, bike.frontBrakePower, speed) &&
        Grounded(*bike.coll_frontWheel))
        LayMark(kFrontWidth);
}

void BikeSkidMarks::LayMark(float widthFactor) {
    skidMarkPos = hit.point + ks::Vector3::up() * kLift;
    // Only x changes, and each call sets it afresh, so the front wheel's 0.6 does not carry over
    // to the rear.
    skidMarkDecal.localScale.x = widthFactor;
    // The very first mark has nothing to face, so it only sets where the next one points.
    if (lastSkidMarkPos.sqrMagnitude() >= 1e-10f) {
        // Points back at the previous mark; when both wheels mark in one tick, the front one faces
        // the rear mark just laid.
        relativePos = lastSkidMarkPos - skidMarkPos;
        rotationToLastSkidmark = ks::Quaternion::LookRotation(relativePos, ks::Vector3::up());
        if (skidMarkDecal.prefab.valid()) {
            ks::Handle<ks::GameObject> mark =
                world().Instantiate(skidMarkDecal.prefab, skidMarkPos, rotationToLastSkidmark);
            if (mark) mark->transform().SetLocalScale(skidMarkDecal.localScale);
        }
    }
    // Stored even without a template, so the chain of positions keeps up with the skid.
    lastSkidMarkPos = skidMarkPos;
}

}  // namespace kickstand
