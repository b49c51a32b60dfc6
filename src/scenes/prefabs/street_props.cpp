/*
 * Synthesises the sounds of breakable props and builds each prop from primitive meshes, colliders
 * and bodies. MakeStreetPropLook prepares the shared meshes, materials and clips. BuildStreetProp
 * then places the pieces under one root, wraps them in a trigger and fills in a CollisionDestroy
 * with the sounds, the sign and the dust effect. The look must hold at least one knock and one
 * crash, and the first piece built for a prop has a special role.
 */
#include "scenes/prefabs/street_props.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "world/collision_destroy.h"
#include "world/default_audio.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

constexpr int kRate = 22050;

/// A struck object: a burst of filtered noise and a few decaying partials.
ks::AudioClipPtr Hit(const std::string& name, float seconds, float tone, float ring, float noiseAmount,
                     uint64_t seed) {
    // A fixed seed gives the same noise for a clip each time it is made, while the different seeds
    // keep the variants apart.
    ks::Random rng(seed);
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> s(n);
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A one-pole low-pass: each sample moves 35% of the way to a new random value, which takes
        // the hiss off and keeps low within -1 to 1.
        low += (rng.Range(-1.0f, 1.0f) - low) * 0.35f;
        // The ratios 2.7 and 5.1 are not whole numbers, so the partials sound like a struck object
        // rather than a musical note. The highest one in use is 300 * 5.1 = 1530 Hz, far below
        // half of kRate.
        const float body = std::sin(2.0f * ks::Mathf::PI * tone * t) +
                           0.5f * std::sin(2.0f * ks::Mathf::PI * tone * 2.7f * t) +
                           0.25f * std::sin(2.0f * ks::Mathf::PI * tone * 5.1f * t);
        // The noise dies first, leaving the ring. Since body peaks at 1.75 at most, a knock stays
        // under (0.5 + 0.5 * 1.75) * 0.6 = 0.825 and cannot clip. Length and ring go together:
        // 0.35 * 18 and 0.9 * 7 both give 6.3, so either clip ends at about 0.2% of its ring and
        // stops without a click.
        s[i] =
            (noiseAmount * low * std::exp(-t * 30.0f) + (1.0f - noiseAmount) * body * std::exp(-t * ring)) *
            0.6f;
    }
    return ks::AudioClip::Create(name, std::move(s), 1, kRate);
}

ks::AudioSource& Sound(ks::World& world, ks::Transform& parent, const ks::AudioClipPtr& clip) {
    ks::AudioSource& a = world.CreateObject("PropSound", &parent).AddComponent<ks::AudioSource>();
    a.clip = clip;
    a.playOnAwake = false;
    a.spatialBlend = 1.0f;
    a.minDistance = 3.0f;
    a.maxDistance = 80.0f;
    a.volume = 0.8f;
    return a;
}

/// A held piece: drawn, solid, a body that waits for the break.
void Piece(ks::World& world, ks::Transform& parent, const std::shared_ptr<ks::Mesh>& mesh,
           const std::shared_ptr<ks::Material>& material, Vector3 at, Vector3 size, float mass,
           Quaternion turn = {}) {
    ks::GameObject& o = world.CreateObject("PropPiece", &parent);
    o.transform().SetLocalPosition(at);
    // An omitted turn arrives as a default-built Quaternion and is swapped for the identity here.
    o.transform().SetLocalRotation(turn == Quaternion{} ? Quaternion::identity() : turn);
    o.transform().SetLocalScale(size);
    // Small pieces: their shadows would cost a draw each for little to see.
    o.AddComponent<ks::MeshRenderer>(mesh, material).castShadows = false;
    o.AddComponent<ks::BoxCollider>();
    o.AddComponent<ks::Rigidbody>().SetMass(mass);
}

}  // namespace

StreetPropLook MakeStreetPropLook() {
    StreetPropLook look;
    look.box = ks::MeshBuilder::Box();
    look.cylinder = ks::MeshBuilder::Cylinder(0.5f, 1.0f, 10);
    look.puff = ks::MeshBuilder::Sphere(0.5f, 8, 5);
    look.bin = ks::LitMaterial(Color(0.2f, 0.45f, 0.28f), 0.35f);
    look.crate = ks::LitMaterial(Color(0.72f, 0.55f, 0.32f), 0.1f);
    look.barrier = ks::LitMaterial(Color(1, 1, 1), 0.3f, ks::ProceduralTextures::Checker(32, 2));
    look.barrier->SetColor(Color(1.0f, 0.55f, 0.2f));
    look.sign = ks::LitMaterial(Color(0.95f, 0.9f, 0.2f), 0.4f);
    look.dust = std::make_shared<ks::Material>("Transparent");
    look.dust->SetColor(Color(0.8f, 0.75f, 0.65f, 0.45f));
    look.dust->SetFloat("_Lit", 1.0f);
    for (int i = 0; i < 3; ++i) {
        // Knocks take the tones 180, 240 and 300 Hz; the crashes below are lower, longer and
        // noisier.
        look.knocks.push_back(
            Hit("PropKnock" + std::to_string(i), 0.35f, 180.0f + 60.0f * i, 18.0f, 0.5f, 11 + i));
        look.crashes.push_back(
            Hit("PropCrash" + std::to_string(i), 0.9f, 90.0f + 25.0f * i, 7.0f, 0.75f, 31 + i));
    }
    return look;
}

CollisionDestroy& BuildStreetProp(ks::World& world, const StreetPropLook& look, StreetPropKind kind,
                                  Vector3 foot, float yaw, int minVelocityToDestroy) {
    // Indexed by the enum's value, so the order must match StreetPropKind. A new kind needs a name
    // here as well as a case below that sets extent.
    const char* names[] = {"Bin", "Crates", "Barrier"};
    ks::GameObject& root = world.CreateObject(std::string("Prop") + names[static_cast<int>(kind)]);
    root.transform().SetPositionAndRotation(foot, Quaternion::Euler(0.0f, yaw, 0.0f));
    ks::Transform& t = root.transform();
    Vector3 extent;
    // Positions are measured from the foot, and extent is the rough overall size that later places
    // the trigger and the sign. The first Piece of each case becomes child 0 of the root, which
    // the knock at the end relies on, so create nothing under the root before it.
    switch (kind) {
        case StreetPropKind::Bin:
            Piece(world, t, look.cylinder, look.bin, {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}, 12.0f);
            // The lid spans 0.91 to 0.99, just clear of the body's top at 0.9.
            Piece(world, t, look.box, look.bin, {0, 0.95f, 0}, {0.66f, 0.08f, 0.66f}, 2.0f);
            extent = {0.7f, 1.0f, 0.7f};
            break;
        case StreetPropKind::Crates:
            Piece(world, t, look.box, look.crate, {-0.36f, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, 8.0f);
            Piece(world, t, look.box, look.crate, {0.36f, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, 8.0f);
            // The lower crates end at 0.7, exactly where this one begins: 1.05 - 0.35.
            Piece(world, t, look.box, look.crate, {0, 1.05f, 0}, {0.7f, 0.7f, 0.7f}, 8.0f,
                  Quaternion::Euler(0, 20, 0));
            extent = {1.45f, 1.4f, 0.75f};
            break;
        case StreetPropKind::Barrier:
            Piece(world, t, look.box, look.barrier, {-0.8f, 0.45f, 0}, {0.12f, 0.9f, 0.4f}, 5.0f);
            Piece(world, t, look.box, look.barrier, {0.8f, 0.45f, 0}, {0.12f, 0.9f, 0.4f}, 5.0f);
            Piece(world, t, look.box, look.barrier, {0, 0.75f, 0}, {1.9f, 0.28f, 0.06f}, 6.0f);
            extent = {1.95f, 0.95f, 0.45f};
            break;
    }
    // The trigger reaches a little beyond the pieces, so a fast bike meets it before them.
    auto& trigger = root.AddComponent<ks::BoxCollider>();
    trigger.SetIsTrigger(true);
    // For the bin this gives 1.3 x 1.2 x 1.3: 0.3 to spare on each side, and 0.1 above and below.
    trigger.SetSize(extent + Vector3{0.6f, 0.2f, 0.6f});
    trigger.SetCenter({0.0f, extent.y * 0.5f, 0.0f});

    CollisionDestroy& prop = root.AddComponent<CollisionDestroy>();
    prop.minVelocityToDestroy = minVelocityToDestroy;
    for (const auto& clip : look.knocks) prop.defaultAudioToPlay.emplace_back(&Sound(world, t, clip));

    ks::GameObject& sign = world.CreateObject("PropSign", &t);
    sign.transform().SetLocalPosition({0.0f, extent.y + 0.12f, 0.0f});
    sign.transform().SetLocalScale({0.3f, 0.2f, 0.03f});
    sign.AddComponent<ks::MeshRenderer>(look.box, look.sign).castShadows = false;
    prop.destroyObjects.emplace_back(&sign);

    uniqueEffects crash;
    // The sign serves twice, as an object to destroy and as the effect's transform, so replacing
    // it means changing both.
    crash.effectTransform = &sign.transform();
    // The lambda captures these copies by value, so the mesh and material stay alive for a puff
    // made long after this call, when look may be gone.
    auto puffMesh = look.puff;
    auto dust = look.dust;
    crash.playEffect = ks::Prefab{"DustPuff", [puffMesh, dust](ks::GameObject& o) {
                                      o.transform().SetLocalScale({1.6f, 1.2f, 1.6f});
                                      o.AddComponent<ks::MeshRenderer>(puffMesh, dust).castShadows = false;
                                      // The puff clears itself.
                                      ks::Destroy(o, 1.2f);
                                  }};
    // With three crashes each kind gets its own; the remainder keeps further kinds in range. An
    // empty list would divide by zero.
    const int pick = static_cast<int>(kind) % static_cast<int>(look.crashes.size());
    // The source hangs on the root rather than on the sign, which is listed for destruction.
    crash.playSound = &Sound(world, t, look.crashes[static_cast<std::size_t>(pick)]);
    prop.effects.push_back(crash);

    // The heaviest piece knocks whenever it is hit once the prop is broken.
    if (ks::Handle<ks::Transform> first = &t.GetChild(0)) {
        // Child 0 is the bin's body, the left crate or the barrier's left leg. Its sound is
        // parented to the piece itself, so it is heard from wherever the piece has rolled.
        defaultAudio& knock = first->gameObject().AddComponent<defaultAudio>();
        knock.audioEffects.emplace_back(&Sound(world, *first, look.knocks[0]));
    }
    return prop;
}

}  // namespace kickstand
