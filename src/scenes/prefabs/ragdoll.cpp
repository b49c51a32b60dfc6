/*
 * Makes a prefab whose build function turns an empty root into a jointed rider. The steps depend
 * on each other: the body comes first, with a collider for each solid piece, then the bones turn
 * into the riding pose, then the listed bones get rigid bodies, and last the joints tie those
 * bodies together. Bones are looked up by name throughout, and one that is not found is skipped
 * without an error.
 */
#include "scenes/prefabs/ragdoll.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller_file.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace kickstand {

namespace {

// A bone that gets a rigid body of its own, found by name in the built rider.
struct Link {
    const char* bone;
    /// kg; about 73 kg in all.
    float mass;
};

// Hips, chest and head make 39 kg, the arms 8.6 and the legs 25, 72.6 in all. The joints below
// connect bones from this table; a bone taken out of it has no body here, and its joints are then
// skipped.
constexpr Link kLinks[] = {
    {"hips", 14.0f},     {"chest", 20.0f},      {"head", 5.0f},      {"upper_arm.L", 2.5f},
    {"forearm.L", 1.8f}, {"upper_arm.R", 2.5f}, {"forearm.R", 1.8f}, {"thigh.L", 8.0f},
    {"shin.L", 4.5f},    {"thigh.R", 8.0f},     {"shin.R", 4.5f},
};

// Searches depth first below the root, without testing the root itself. If two bones share a name,
// the first one met wins.
ks::Transform* FindBone(ks::Transform& root, std::string_view name) {
    for (ks::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (ks::Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

// Null when the bone is missing or has no rigid body yet, which is why the joints are made after
// the bodies.
ks::Rigidbody* BodyOf(ks::Transform& root, const char* bone) {
    ks::Transform* t = FindBone(root, bone);
    return t ? t->gameObject().GetComponent<ks::Rigidbody>().get() : nullptr;
}

// Bends about the bone's x axis: the waist forward, an elbow forward, a knee back. Angles (degrees)
// count from the riding pose, positive as the bone's Euler x.
void Hinge(ks::Transform& root, const char* bone, const char* parent, float back, float forward) {
    ks::Rigidbody* own = BodyOf(root, bone);
    ks::Rigidbody* other = BodyOf(root, parent);
    // With either end missing no joint is made.
    if (!own || !other) return;
    // The joint sits on the outer bone and connects to the body nearer the hips, such as the shin
    // to the thigh.
    ks::HingeJoint& j = own->gameObject().AddComponent<ks::HingeJoint>();
    j.SetConnectedBody(other);
    j.SetAxis({1.0f, 0.0f, 0.0f});
    j.SetUseLimits(true);
    j.SetLimits({back, forward});
}

// A ball joint twisting about the bone and swinging fore/aft (swing1) and sideways (swing2).
void Ball(ks::Transform& root, const char* bone, const char* parent, float twist, float swingForeAft,
          float swingSideways) {
    ks::Rigidbody* own = BodyOf(root, bone);
    ks::Rigidbody* other = BodyOf(root, parent);
    if (!own || !other) return;
    ks::CharacterJoint& j = own->gameObject().AddComponent<ks::CharacterJoint>();
    j.SetConnectedBody(other);
    j.SetAxis({0.0f, 1.0f, 0.0f});
    j.SetSwingAxis({1.0f, 0.0f, 0.0f});
    // The twist is the same both ways: 35 allows -35 to 35 degrees.
    j.SetTwistLimits({-twist}, {twist});
    j.SetSwingLimits({swingForeAft}, {swingSideways});
}

void AddCollider(ks::GameObject& piece, const RiderPiece& p) {
    // Pieces that are not solid are drawn but get no collider.
    if (!p.solid) return;
    switch (p.shape) {
        case RiderPiece::Shape::Box:
            piece.AddComponent<ks::BoxCollider>().SetSize(p.size);
            break;
        case RiderPiece::Shape::Capsule:
        // A cylinder gets a capsule as well.
        case RiderPiece::Shape::Cylinder: {
            auto& c = piece.AddComponent<ks::CapsuleCollider>();
            c.SetRadius(p.size.x);
            // The height takes in both round ends, so it cannot be less than twice the radius:
            // radius 0.1 with height 0.15 becomes 0.2, in effect a sphere.
            c.SetHeight(std::max(p.size.y, 2.0f * p.size.x));
            break;
        }
        case RiderPiece::Shape::Sphere:
            piece.AddComponent<ks::SphereCollider>().SetRadius(p.size.x);
            break;
    }
}

std::vector<std::pair<std::string, ks::Quaternion>> RidingPose() {
    std::vector<std::pair<std::string, ks::Quaternion>> pose;
    const auto controller = ks::LoadAnimatorController("anim/rider.json");
    const int index = controller->FindPose("seated");
    // An empty pose is a valid result: the loop that turns the bones then has nothing to do and
    // the rest of the build goes on.
    if (index < 0) {
        ks::Log::Warning("Ragdoll: anim/rider.json has no pose \"seated\"; the ragdoll stands straight");
        return pose;
    }
    // The pose stores bone numbers. They are turned into names here because the built body is
    // searched by name.
    for (const ks::Pose::Bone& b : controller->poses()[static_cast<std::size_t>(index)].bones)
        pose.emplace_back(controller->bones()[static_cast<std::size_t>(b.bone)], b.rotation);
    return pose;
}

}  // namespace

ks::Prefab RagdollTemplate(const RiderLook& look) {
    // The pose is read once, when the template is made. The function keeps its own copies of pose
    // and look, so it does not depend on the caller's look staying alive.
    return {kRagdollName, [look, pose = RidingPose()](ks::GameObject& root) {
                ks::World& world = root.world();
                root.SetLayer(ks::Layers::IgnoreRaycast);
                BuildRiderBody(world, root, look, AddCollider);
                ks::Transform& r = root.transform();
                // The bones must be in the riding pose before any joint is made, because the joint
                // limits count from it.
                for (const auto& [bone, rotation] : pose)
                    if (ks::Transform* t = FindBone(r, bone)) t->SetLocalRotation(rotation);
                for (const Link& l : kLinks) {
                    ks::Transform* t = FindBone(r, l.bone);
                    if (!t) continue;
                    ks::Rigidbody& body = t->gameObject().AddComponent<ks::Rigidbody>();
                    body.SetMass(l.mass);
                    body.SetDrag(0.05f);
                    body.SetAngularDrag(2.0f);
                    // Smooths the drawn movement between physics steps.
                    body.SetInterpolation(ks::RigidbodyInterpolation::Interpolate);
                }
                Hinge(r, "chest", "hips", -25.0f, 45.0f);
                Ball(r, "head", "chest", 35.0f, 35.0f, 30.0f);
                for (const char* side : {"L", "R"}) {
                    const std::string s = side;
                    // Both sides share the same limits. The joined names are temporaries that last
                    // until the call ends, long enough because the joint functions use them just
                    // for the lookup.
                    Ball(r, ("upper_arm." + s).c_str(), "chest", 30.0f, 75.0f, 60.0f);
                    // The elbow may move through 120 degrees in all, and the knee below through
                    // 130.
                    Hinge(r, ("forearm." + s).c_str(), ("upper_arm." + s).c_str(), -95.0f, 25.0f);
                    Ball(r, ("thigh." + s).c_str(), "hips", 20.0f, 70.0f, 35.0f);
                    Hinge(r, ("shin." + s).c_str(), ("thigh." + s).c_str(), -90.0f, 40.0f);
                }
            }};
}

}  // namespace kickstand
