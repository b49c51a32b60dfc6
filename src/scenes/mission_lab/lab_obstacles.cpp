/*
 * Places three groups of obstacles on the flat and gives them the components that react to the
 * bike. Cones and crates carry InitialPosition themselves, which is how the obstacle reset reaches
 * them, while each section pairs a trigger zone with a separate group of rails. The cones' hit
 * components are collected as they are made and returned, because their panel belongs to a screen
 * that is built later.
 */
#include "scenes/mission_lab/lab_obstacles.h"

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "missions/course_pieces.h"
#include "missions/obstacle_reset.h"
#include "scenes/mission_lab/lab_layout.h"
#include "scenes/mission_lab/lab_looks.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/traffic_cone.h"

namespace kickstand {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;
using lab::AddTrigger;
using lab::Show;
namespace m = missions;

std::vector<ks::Handle<m::ColisionCono>> BuildLabObstacles(ks::World& w) {
    std::vector<ks::Handle<m::ColisionCono>> cones;
    // The cone slalom: each cone hits back through a trigger on it; Retry stands them up again.
    const ConeLook cone = MakeConeLook();
    for (int i = 0; i < lab::kConeCount; ++i) {
        // Even cones stand 1.6 m to the left of the line and odd ones 1.6 m to the right, which
        // makes the slalom: x = 518.4, 521.6, 518.4 and so on, with z running from 470 to 550.
        const float sway = i % 2 == 0 ? -1.6f : 1.6f;
        ks::GameObject& o = BuildTrafficCone(
            w, cone, lab::kFirstCone + Vector3{sway, 0.03f, lab::kConeSpacing * static_cast<float>(i)},
            i + 1);
        o.AddComponent<m::InitialPosition>();
        // The trigger is a child of the cone, so it moves with a cone that is knocked over and
        // comes back with it on reset. Centring it at half the cone's height starts it at the
        // cone's base.
        ks::GameObject& hit = w.CreateObject("ConeHit", &o.transform());
        AddTrigger(hit, {0.5f, kConeHeight, 0.5f}, {0, kConeHeight * 0.5f, 0});
        cones.push_back(&hit.AddComponent<m::ColisionCono>());
    }

    // Two overlapping sections, each fenced while the bike is inside it.
    auto fence = ks::LitMaterial(
        Color(1, 1, 1), 0.3f,
        ks::ProceduralTextures::Checker(64, 8, Color(0.9f, 0.15f, 0.1f), Color(0.95f, 0.95f, 0.93f)));
    fence->mainTextureScale = {6.0f, 1.0f};
    for (auto [name, centre] :
         {std::pair{"SectionA", lab::kSectionA}, std::pair{"SectionB", lab::kSectionB}}) {
        ks::GameObject& zone = w.CreateObject(name);
        zone.transform().SetPosition(centre);
        AddTrigger(zone, {lab::kSectionSize, 4.0f, lab::kSectionSize}, {0, 2.0f, 0});
        // The rails hang from their own object rather than from the zone, so that hiding them
        // leaves the zone's trigger active to notice the bike. Each zone has its own rails; in the
        // shared square, x 565 to 575 and z 495 to 505, both sets can be up.
        ks::GameObject& fences = w.CreateObject(std::string(name) + "Fences");
        fences.transform().SetPosition(centre);
        // With a size of 30, h is 15 and run is 10.5. The rails are centred at -9.75 and 9.75,
        // cover -15 to -4.5 and 4.5 to 15, and leave a 9 m opening in each side.
        const float h = lab::kSectionSize * 0.5f, run = lab::kSectionSize * 0.35f;
        // Two rails on each side, leaving the middle open to ride in and out.
        for (int side = 0; side < 4; ++side) {
            const Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
            for (float along : {-h + run * 0.5f, h - run * 0.5f}) {
                ks::Transform& rail =
                    Show(w, "Fence", ks::MeshBuilder::Box({run, 0.8f, 0.15f}), fence, &fences.transform())
                        .transform();
                // The offset describes a rail on the +z side; turning both offset and rail by the
                // same quarter turns carries it to the other three sides.
                rail.SetLocalPosition(turn * Vector3{along, 0.4f, h});
                rail.SetLocalRotation(turn);
            }
        }
        fences.SetActive(false);
        zone.AddComponent<m::Section1>().Vallas = &fences;
    }

    // A stack of crates to ride into; Retry builds it again.
    auto crate = ks::LitMaterial(Color(0.72f, 0.52f, 0.3f), 0.15f);
    const auto crateMesh = ks::MeshBuilder::Box({1.0f, 1.0f, 1.0f});
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 4; ++i) {
            ks::GameObject& o = Show(w, "Crate", crateMesh, crate);
            // A step of 1.05 m leaves 5 cm between the 1 m crates, so neighbours do not start in
            // contact. Centres at 0.5 and 1.5 rest the first layer on the flat and the second on
            // the first.
            o.transform().SetPosition(lab::kCrates + Vector3{static_cast<float>(i) * 1.05f - 1.6f,
                                                             0.5f + static_cast<float>(layer), 0});
            ColliderParts::AddBox(o, {1.0f, 1.0f, 1.0f});
            ColliderParts::AddBody(o, 15.0f);
            o.AddComponent<m::InitialPosition>();
        }
    return cones;
}

}  // namespace kickstand
