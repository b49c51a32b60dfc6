/*
 * Builds a jointed rider from two tables, one of bones and one of the pieces that dress them, and
 * seats him on a bike. MakeRiderLook turns the piece table into meshes, and BuildRiderBody walks
 * the same table again, pairing pieces and meshes by index. AddRider places the swaying joint and
 * the body at one seat point, adds grips and look targets, and hands them all to the rider
 * component. The look it builds also goes to the ragdoll template, so both share one body.
 */
#include "scenes/prefabs/rider_model.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_file.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "rider/my_biker_mecanic.h"
#include "rider/swaying_joint.h"
#include "scenes/prefabs/ragdoll.h"

namespace kickstand {

namespace {

// A bone and its offset from its parent, in metres. Rotation is left out because the rest pose has
// none.
struct BoneDef {
    const char* name;
    const char* parent;  // "" for metarig's own parent, the rider's origin
    ks::Vector3 offset;
};

using Shape = RiderPiece::Shape;
// Indexes RiderLook::materials, with KitCount as its size. The function Kit further down hides
// this name from there on, so later code uses only the enumerators.
enum Kit { Jacket, Stripe, Trousers, Leather, Helmet, Visor, KitCount };

/// One dressing piece on a bone: its shape (box size, or capsule/cylinder radius and height in x and
/// y, or sphere radius in x), where it sits on the bone, and whether the ragdoll gives it a collider.
struct PieceDef {
    const char* bone;
    Shape shape;
    ks::Vector3 size;
    ks::Vector3 offset;
    ks::Vector3 euler;
    Kit kit;
    bool collides;
};

// Turns body lengths into local offsets. The metarig goes down by hipsHeight and the hips come up
// by the same amount, so the hips rest exactly on the rider's origin. With the default lengths the
// boot soles end 0.97 below that origin, 0.01 above metarig.
std::vector<BoneDef> Bones(const RiderBody& b) {
    const float sx = b.shoulderHalfWidth, hx = b.hipHalfWidth;
    // Parents must come before their children, because BuildRiderBody looks each parent up among
    // the bones already made.
    return {
        {"metarig", "", {0.0f, -b.hipsHeight, 0.0f}},
        {"hips", "metarig", {0.0f, b.hipsHeight, 0.0f}},
        {"spine", "hips", {0.0f, b.spine, 0.0f}},
        {"chest", "spine", {0.0f, b.chest, 0.0f}},
        {"neck", "chest", {0.0f, b.neck, 0.0f}},
        {"head", "neck", {0.0f, b.head, 0.0f}},
        {"upper_arm.L", "chest", {-sx, b.shoulderHeight, 0.0f}},
        {"forearm.L", "upper_arm.L", {0.0f, -b.upperArm, 0.0f}},
        {"hand.L", "forearm.L", {0.0f, -b.forearm, 0.0f}},
        {"upper_arm.R", "chest", {sx, b.shoulderHeight, 0.0f}},
        {"forearm.R", "upper_arm.R", {0.0f, -b.upperArm, 0.0f}},
        {"hand.R", "forearm.R", {0.0f, -b.forearm, 0.0f}},
        {"thigh.L", "hips", {-hx, -0.02f, 0.0f}},
        {"shin.L", "thigh.L", {0.0f, -b.thigh, 0.0f}},
        {"thigh.R", "hips", {hx, -0.02f, 0.0f}},
        {"shin.R", "thigh.R", {0.0f, -b.thigh, 0.0f}},
    };
}

// Lists seven torso and head pieces, then seven for each side, 21 in all. The result must depend
// on the body alone: MakeRiderLook and BuildRiderBody each call this and match entries by
// position. Torso pieces have fixed sizes, while arm and leg pieces follow the bone lengths.
std::vector<PieceDef> Pieces(const RiderBody& b) {
    std::vector<PieceDef> p = {
        {"hips", Shape::Box, {0.34f, 0.2f, 0.24f}, {0.0f, 0.02f, -0.01f}, {}, Trousers, true},
        {"spine", Shape::Capsule, {0.15f, 0.36f, 0}, {0.0f, 0.08f, 0.0f}, {}, Jacket, true},
        {"chest", Shape::Box, {0.4f, 0.3f, 0.24f}, {0.0f, 0.12f, 0.0f}, {}, Jacket, true},
        {"chest", Shape::Box, {0.41f, 0.06f, 0.25f}, {0.0f, 0.07f, 0.0f}, {}, Stripe, false},
        {"neck", Shape::Cylinder, {0.06f, 0.14f, 0}, {0.0f, 0.04f, 0.0f}, {}, Leather, true},
        {"head", Shape::Sphere, {0.15f, 0, 0}, {0.0f, 0.1f, 0.0f}, {}, Helmet, true},
        {"head", Shape::Box, {0.22f, 0.08f, 0.08f}, {0.0f, 0.11f, 0.11f}, {-8.0f, 0, 0}, Visor, false},
    };
    for (const char* side : {".L", ".R"}) {
        // Index 0 is the dot, so the side letter is at index 1.
        const bool left = side[1] == 'L';
        // Whole literals rather than joined strings: PieceDef keeps bare pointers, which would
        // dangle if they pointed into a temporary string.
        const char* upperArm = left ? "upper_arm.L" : "upper_arm.R";
        const char* forearm = left ? "forearm.L" : "forearm.R";
        const char* hand = left ? "hand.L" : "hand.R";
        const char* thigh = left ? "thigh.L" : "thigh.R";
        const char* shin = left ? "shin.L" : "shin.R";
        // The capsule is 0.12 longer than the bone and centred on it (0.43 for a 0.31 arm),
        // leaving 0.06 over at each joint so that neighbouring pieces overlap when the arm bends.
        p.push_back({upperArm,
                     Shape::Capsule,
                     {0.065f, b.upperArm + 0.12f, 0},
                     {0.0f, -b.upperArm * 0.5f, 0.0f},
                     {},
                     Jacket,
                     true});
        p.push_back({forearm,
                     Shape::Capsule,
                     {0.055f, b.forearm + 0.1f, 0},
                     {0.0f, -b.forearm * 0.5f, 0.0f},
                     {},
                     Jacket,
                     true});
        p.push_back({hand, Shape::Box, {0.08f, 0.12f, 0.09f}, {0.0f, -0.05f, 0.0f}, {}, Leather, true});
        p.push_back({thigh,
                     Shape::Capsule,
                     {0.09f, b.thigh + 0.14f, 0},
                     {0.0f, -b.thigh * 0.5f, 0.0f},
                     {},
                     Trousers,
                     true});
        // The trouser leg covers the top 70% of the shin. The boot shaft below spans about 55% to
        // 100% of it and is slightly wider (0.075 against 0.07), so it closes over the trouser
        // end.
        p.push_back({shin,
                     Shape::Capsule,
                     {0.07f, b.shin * 0.7f, 0},
                     {0.0f, -b.shin * 0.35f, 0.0f},
                     {},
                     Trousers,
                     true});
        p.push_back({shin,
                     Shape::Cylinder,
                     {0.075f, b.shin * 0.45f, 0},
                     {0.0f, -b.shin * 0.78f, 0.0f},
                     {},
                     Leather,
                     true});
        // There is no foot bone, so the boot's foot hangs on the shin and turns with it. It sits
        // just below the shin's end and is shifted 0.06 forward to leave more toe than heel.
        p.push_back(
            {shin, Shape::Box, {0.11f, 0.08f, 0.27f}, {0.0f, -b.shin - 0.03f, 0.06f}, {}, Leather, true});
    }
    return p;
}

// Reads size by shape: all three numbers for a box, radius and height for a capsule or cylinder,
// radius alone for a sphere.
std::shared_ptr<ks::Mesh> MeshOf(const PieceDef& p) {
    switch (p.shape) {
        case Shape::Box:
            return ks::MeshBuilder::Box(p.size);
        case Shape::Capsule:
            return ks::MeshBuilder::Capsule(p.size.x, p.size.y, 14, 5);
        case Shape::Sphere:
            return ks::MeshBuilder::Sphere(p.size.x, 18, 12);
        case Shape::Cylinder:
            return ks::MeshBuilder::Cylinder(p.size.x, p.size.y, 14);
    }
    return nullptr;
}

std::shared_ptr<ks::Material> Kit(ks::Color colour, float gloss) {
    auto m = std::make_shared<ks::Material>("Lit");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Searches depth first below root, never testing root itself, and returns null when the name is
// absent. Dressing pieces carry a "kit_" prefix so that they cannot be taken for the bones they
// hang on.
ks::Transform* FindBone(ks::Transform& root, std::string_view name) {
    for (ks::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (ks::Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

RiderLook MakeRiderLook(const RiderBody& body) {
    RiderLook look;
    look.body = body;
    // Sized first because the lines below assign by index.
    look.materials.resize(KitCount);
    look.materials[Jacket] = Kit(ks::Color(0.95f, 0.42f, 0.06f), 0.35f);
    look.materials[Stripe] = Kit(ks::Color(0.96f, 0.96f, 0.94f), 0.35f);
    look.materials[Trousers] = Kit(ks::Color(0.16f, 0.18f, 0.24f), 0.2f);
    look.materials[Leather] = Kit(ks::Color(0.06f, 0.06f, 0.07f), 0.45f);
    look.materials[Helmet] = Kit(ks::Color(0.97f, 0.97f, 0.98f), 0.85f);
    look.materials[Visor] = Kit(ks::Color(0.05f, 0.07f, 0.12f), 0.95f);
    // Mesh i belongs to entry i of Pieces(body); adding meshes in another order would dress the
    // wrong bones.
    for (const PieceDef& p : Pieces(body)) look.meshes.push_back(MeshOf(p));
    return look;
}

void BuildRiderBody(ks::World& world, ks::GameObject& root, const RiderLook& look,
                    const RiderPieceHook& onPiece) {
    for (const BoneDef& b : Bones(look.body)) {
        // An empty parent name means the rider's root; other names are found among the bones made
        // in earlier passes.
        ks::Transform* parent = *b.parent ? FindBone(root.transform(), b.parent) : &root.transform();
        ks::GameObject& bone = world.CreateObject(b.name, parent);
        bone.SetLayer(ks::Layers::IgnoreRaycast);
        bone.transform().SetLocalPosition(b.offset);
    }
    const std::vector<PieceDef> pieces = Pieces(look.body);
    // The second bound guards against a look that holds fewer meshes than the table has pieces;
    // the surplus pieces are then not built.
    for (std::size_t i = 0; i < pieces.size() && i < look.meshes.size(); ++i) {
        const PieceDef& p = pieces[i];
        ks::GameObject& piece =
            world.CreateObject(std::string("kit_") + p.bone, FindBone(root.transform(), p.bone));
        piece.SetLayer(ks::Layers::IgnoreRaycast);
        piece.transform().SetLocalPosition(p.offset);
        piece.transform().SetLocalEulerAngles(p.euler);
        piece.AddComponent<ks::MeshRenderer>(look.meshes[i], look.materials[p.kit]);
        // Called last, when the piece already has its place and renderer. The test matters because
        // calling an empty std::function throws.
        if (onPiece) onPiece(piece, {p.shape, p.size, p.collides});
    }
}

RiderRig AddRider(ks::World& world, const BikeRig& rig, const RiderPlacement& placement) {
    RiderRig out;
    ks::Transform& bike = rig.root->transform();
    const bool second = rig.bike->Variant().hubObject == kSecondRider.hubObject;
    ks::Transform* bar = rig.bike->steeringWheel.get();
    // Without a handlebar the offset counts from the bike's own origin. With a bar at (0, 1.1,
    // 0.5), the default placement puts the seat at (0, 0.96, -0.2).
    const ks::Vector3 seat = (bar ? bar->localPosition() : ks::Vector3{}) + placement.seatFromBar;

    // The swaying joint: a light body at the saddle, sprung upright on the bike.
    ks::GameObject& joint = world.CreateObject("fakeCharPhysJoint", &bike);
    joint.SetLayer(ks::Layers::IgnoreRaycast);
    joint.transform().SetLocalPosition(seat);
    ks::Rigidbody& jointBody = joint.AddComponent<ks::Rigidbody>();
    jointBody.SetMass(3.0f);
    // The mass sits above the saddle point, so the bike's accelerations tip the body instead of
    // merely carrying it along.
    jointBody.SetCenterOfMass({0.0f, 0.35f, 0.0f});
    jointBody.SetInertiaTensor({0.1f, 0.05f, 0.1f});
    jointBody.SetDetectCollisions(false);
    ks::CharacterJoint& pin = joint.AddComponent<ks::CharacterJoint>();
    pin.SetConnectedBody(rig.body);
    // Twist is taken about the upright axis and held to 3 degrees either way, while leaning may
    // reach 14 degrees.
    pin.SetAxis({0.0f, 1.0f, 0.0f});
    pin.SetSwingAxis({1.0f, 0.0f, 0.0f});
    pin.SetTwistLimits({-3.0f}, {3.0f});
    pin.SetSwingLimits({14.0f}, {14.0f});
    joint.AddComponent<SwayingJoint>().anchorBody = rig.body;
    out.fakeCharPhysJoint = &joint.transform();

    // The rider, seated at the same point.
    ks::GameObject& rider = world.CreateObject("char_biker", &bike);
    rider.SetLayer(ks::Layers::IgnoreRaycast);
    rider.transform().SetLocalPosition(seat);
    const RiderLook look = MakeRiderLook();
    BuildRiderBody(world, rider, look);
    ks::Animator& animator = rider.AddComponent<ks::Animator>();
    animator.SetController(ks::LoadAnimatorController("anim/rider.json"));

    // Grips that turn with the handlebar; the hands reach forward, palms down.
    ks::Transform& gripParent = bar ? *bar : bike;
    auto grip = [&](const char* name, ks::Vector3 at, float roll) {
        ks::GameObject& g = world.CreateObject(name, &gripParent);
        g.SetLayer(ks::Layers::IgnoreRaycast);
        g.transform().SetLocalPosition(at);
        g.transform().SetLocalEulerAngles({-80.0f, 0.0f, roll});
        return &g.transform();
    };
    const ks::Vector3 r = placement.rightGrip;
    out.rightHandTarget = grip("IK_rightHand", r, -90.0f);
    // Mirrors the right grip: x and roll change sign, so the default 0.33 becomes -0.33 and -90
    // becomes 90.
    out.leftHandTarget = grip("IK_leftHand", {-r.x, r.y, r.z}, 90.0f);

    ks::GameObject& cam = world.CreateObject("camPoint", &bike);
    cam.transform().SetLocalPosition(seat + placement.camPoint);
    out.camPoint = &cam.transform();
    // Made without a parent, so it does not travel with the bike. A kilometre down, it is far
    // outside the default 6 m looking radius.
    ks::GameObject& poi = world.CreateObject("poi01");
    poi.transform().SetPosition({0.0f, -1000.0f, 0.0f});
    out.poi01 = &poi.transform();

    // The cast gives both branches the common type BikerMecanic&, so the wiring below is written
    // once for either set-up.
    BikerMecanic& component = second ? static_cast<BikerMecanic&>(rider.AddComponent<MyBikerMecanic1>())
                                     : rider.AddComponent<MyBikerMecanic>();
    component.camPoint = out.camPoint;
    component.poi01 = out.poi01;
    component.distanceToPoi = placement.distanceToPoi;
    component.IK_rightHandTarget = out.rightHandTarget;
    component.IK_leftHandTarget = out.leftHandTarget;
    component.fakeCharPhysJoint = out.fakeCharPhysJoint;
    component.bikeRideOn = rig.root;
    component.ragDoll = RagdollTemplate(look);

    out.rider = &rider;
    out.component = &component;
    out.animator = &animator;
    return out;
}

}  // namespace kickstand
