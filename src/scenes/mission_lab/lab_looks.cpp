/*
 * Builds the lab's static scenery from two kinds of shared parts: arch meshes with their painted
 * colours, and the materials drawn on them. MakeArchLooks makes these once, and the builders below
 * take the result by reference, so lines, finishes and stop zones share meshes and materials
 * instead of making their own. StartLine and FinishArch place an object, give it a trigger, then
 * hang the arch under it with Show; the caller adds the mission components to the object they
 * return. StopZoneMarks adds drawn marks and no trigger.
 */
#include "scenes/mission_lab/lab_looks.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "scenes/prefabs/mesh_kit.h"

namespace kickstand::lab {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector2;
using ks::Vector3;

// The origin is on the ground midway between the posts, so an arch stands correctly when its
// object is placed at lane height. The box is copied once per colour because Paint colours the
// mesh it is called on; painting the shared static box would carry one arch's colour into the
// next.
std::shared_ptr<ks::Mesh> Arch(float width, float height, Color posts, Color beam, Color flag) {
    static const auto box = ks::MeshBuilder::Box();
    ks::Mesh postMesh = *box, beamMesh = *box, flagMesh = *box;
    postMesh.Paint(posts);
    beamMesh.Paint(beam);
    flagMesh.Paint(flag);
    MeshKit kit;
    const float half = width * 0.5f;
    for (float x : {-half, half}) {
        kit.Add(postMesh, {x, height * 0.5f, 0}, Quaternion::identity(), {0.4f, height, 0.4f});
        kit.Add(flagMesh, {x, height + 0.6f, 0}, Quaternion::identity(), {0.15f, 1.2f, 0.15f});
        // The cloth is shifted 0.45 m inwards from its staff, so the sign of the shift depends on
        // the side. With a width of 7, half is 3.5 and the two cloths are centred at x = -3.05 and
        // 3.05.
        kit.Add(flagMesh, {x + (x < 0 ? 0.45f : -0.45f), height + 0.9f, 0}, Quaternion::identity(),
                {0.8f, 0.55f, 0.05f});
    }
    // The extra 0.4 m is one post's thickness, half at each end, so the beam ends level with the
    // outer faces of the posts: for a width of 7 it runs from -3.7 to 3.7.
    kit.Add(beamMesh, {0, height, 0}, Quaternion::identity(), {width + 0.4f, 0.7f, 0.45f});
    return kit.Build("Arch");
}

}  // namespace

ArchLooks MakeArchLooks() {
    ArchLooks l;
    const Color orange(1.0f, 0.45f, 0.05f), white(0.96f, 0.96f, 0.94f), blue(0.1f, 0.45f, 1.0f),
        gold(1.0f, 0.8f, 0.1f), dark(0.15f, 0.16f, 0.18f), green(0.2f, 0.85f, 0.3f);
    l.gate = Arch(7.0f, 4.2f, white, orange, orange);
    l.keyGate = Arch(7.0f, 4.6f, gold, blue, blue);
    l.finish = Arch(10.0f, 5.0f, dark, white, green);
    l.startPosts = Arch(12.0f, 3.0f, dark, green, green);
    // White here, because the colours are already painted into the meshes; one material then
    // serves every arch and the stop zone posts.
    l.painted = ks::LitMaterial(Color(1, 1, 1), 0.35f);
    l.checker = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    l.checker->mainTextureScale = {8.0f, 1.0f};
    // Same values as the checker but a separate material, so a change to the tiling or colour of
    // the starting bands leaves the finish banners as they are.
    l.startBand = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    l.startBand->mainTextureScale = {8.0f, 1.0f};
    l.stopZone = ks::LitMaterial(
        Color(1.0f, 0.82f, 0.1f), 0.2f,
        ks::ProceduralTextures::Checker(64, 4, Color(1.0f, 0.82f, 0.1f), Color(0.12f, 0.12f, 0.12f)));
    return l;
}

ks::GameObject& Show(ks::World& w, const std::string& name, std::shared_ptr<ks::Mesh> mesh,
                     std::shared_ptr<ks::Material> material, ks::Transform* parent, bool shadows) {
    ks::GameObject& o = w.CreateObject(name, parent);
    o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = shadows;
    return o;
}

// The centre is measured from the object's origin, so a box meant to stand on the ground needs
// half its height as centre y: a 4 m high box centred at 2 covers 0 to 4.
void AddTrigger(ks::GameObject& o, Vector3 size, Vector3 centre) {
    ks::BoxCollider& box = o.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    box.SetIsTrigger(true);
}

void PaintBand(ks::World& w, const std::string& name, Vector3 at, float yaw, Vector2 size,
               std::shared_ptr<ks::Material> material) {
    // Raised 3 cm so that the band does not flicker against the surface it lies on. It casts no
    // shadow, being flat on the ground.
    Show(w, name, ks::MeshBuilder::Plane(size), std::move(material), nullptr, false)
        .transform()
        .SetPositionAndRotation(at + Vector3{0, 0.03f, 0}, Quaternion::Euler(0, yaw, 0));
}

ks::GameObject& StartLine(ks::World& w, const ArchLooks& looks, const std::string& name, Vector3 at,
                          float yaw) {
    ks::GameObject& line = w.CreateObject(name);
    line.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    AddTrigger(line, {12.0f, 4.0f, 1.0f}, {0, 2.0f, 0});
    Show(w, "StartArch", looks.startPosts, looks.painted, &line.transform());
    // Unlike the arch, the band is not a child of the line, so it needs the position and yaw
    // again. Moving the line object later would take the trigger and arch along but leave the band
    // behind.
    PaintBand(w, "StartBand", at, yaw, {12.0f, 1.0f}, looks.startBand);
    return line;
}

ks::GameObject& FinishArch(ks::World& w, const ArchLooks& looks, std::string name, Vector3 at, float yaw,
                           Vector3 triggerSize, Vector3 triggerCentre) {
    ks::GameObject& finish = w.CreateObject(std::move(name));
    finish.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    AddTrigger(finish, triggerSize, triggerCentre);
    // The arch stands at the bottom of the trigger, not at the object's origin, so a finish whose
    // origin is above the ground still gets its arch on the ground. A trigger 4 m high centred at
    // y = 0 puts the feet at -2; centred at 2, at 0. The trigger's x and z offsets are not
    // followed.
    Show(w, "FinishArch", looks.finish, looks.painted, &finish.transform())
        .transform()
        .SetLocalPosition({0, triggerCentre.y - triggerSize.y * 0.5f, 0});
    // Hung from the same base height as the arch. The 0.3 m offset along z keeps it just clear of
    // the beam, whose face is at 0.225 while the banner's back is at 0.25; their heights overlap
    // slightly.
    Show(w, "FinishBanner", ks::MeshBuilder::Box({9.6f, 1.1f, 0.1f}), looks.checker, &finish.transform())
        .transform()
        .SetLocalPosition({0, triggerCentre.y - triggerSize.y * 0.5f + 4.2f, 0.3f});
    return finish;
}

void StopZoneMarks(ks::World& w, const ArchLooks& looks, const std::string& name, Vector3 ground) {
    PaintBand(w, name, ground, 0, {5.0f, 5.0f}, looks.stopZone);
    // Yellow posts at the corners and a red sign on a tall pole say where to stop from far off.
    static const auto box = ks::MeshBuilder::Box();
    ks::Mesh post = *box, sign = *box, pole = *box;
    post.Paint(Color(1.0f, 0.82f, 0.1f));
    sign.Paint(Color(1.0f, 0.1f, 0.08f));
    pole.Paint(Color(0.9f, 0.9f, 0.9f));
    MeshKit kit;
    // The painted box reaches 2.5 m from its centre, so posts at 2.6 m straddle its corners. If
    // the box is resized, these offsets must change with it.
    for (float x : {-2.6f, 2.6f})
        for (float z : {-2.6f, 2.6f}) kit.Add(post, {x, 0.6f, z}, Quaternion::identity(), {0.3f, 1.2f, 0.3f});
    kit.Add(pole, {3.6f, 2.4f, 0}, Quaternion::identity(), {0.18f, 4.8f, 0.18f});
    // Turned 45 degrees to stand on a corner as a diamond. Its lowest point is near 4.28 m, below
    // the pole's top at 4.8 m, so the two join without a gap.
    kit.Add(sign, {3.6f, 5.2f, 0}, Quaternion::Euler(0, 0, 45), {1.3f, 1.3f, 0.6f});
    Show(w, name + "Marks", kit.Build("StopZoneMarks"), looks.painted).transform().SetPosition(ground);
}

}  // namespace kickstand::lab
