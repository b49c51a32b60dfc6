/*
 * Turns a course's route and mission times into scene objects under one track root, then builds
 * the interface and ties the two together. The route is sampled once, and the start, finish, gates
 * and cones are placed by looking up distances in those samples. The mission's kind picks the
 * finish: a numbered one standing at the route's end, or a scored one on a lift with a chain of
 * gates before it. The timer and finish must exist before the interface, which stores its labels
 * in them, and the interface before the cones, which need its panel.
 */
#include "scenes/level/level_course_objects.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/spline.h"
#include "missions/course_pieces.h"
#include "missions/level_missions.h"
#include "missions/mission_catalogue.h"
#include "missions/obstacle_reset.h"
#include "scenes/level/level_course_ui.h"
#include "scenes/level/level_mission_components.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/prefabs/traffic_cone.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

// Height of the road ribbon above the route's points. Paint laid on the road adds another 0.01,
// 0.05 in all, because two surfaces in one plane would flicker.
constexpr float kRoadLift = 0.04f;

// A point along the route: where and which way.
struct RoutePoint {
    Vector3 position;
    Quaternion facing;
};

// Picks the sample nearest to the distance without interpolating: with samples at 0, 1 and 2 m,
// 1.3 gives the one at 1. A tie keeps the earlier sample, and a distance beyond either end gives
// the end sample. The list must not be empty.
RoutePoint At(const std::vector<ks::SplineSample>& samples, float distance) {
    const ks::SplineSample* best = &samples.front();
    for (const ks::SplineSample& s : samples)
        if (std::abs(s.distance - distance) < std::abs(best->distance - distance)) best = &s;
    // Yaw alone: a tangent along +z gives 0 degrees, one along +x gives 90. The slope is dropped,
    // so arches stand upright on a hill.
    const float yaw = std::atan2(best->tangent.x, best->tangent.z) * ks::Mathf::Rad2Deg;
    return {best->position, Quaternion::Euler(0.0f, yaw, 0.0f)};
}

ks::GameObject& Visual(ks::World& world, const std::string& name, ks::Transform& parent,
                       std::shared_ptr<ks::Mesh> mesh, std::shared_ptr<ks::Material> material) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Size and centre are in the object's own frame. For a box 4 m high, a centre at y = 2 puts the
// underside at the object's origin, so the object can be placed at road height.
ks::GameObject& Trigger(ks::World& world, const std::string& name, ks::Transform& parent, Vector3 size,
                        Vector3 centre) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    ks::BoxCollider& box = o.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    box.SetIsTrigger(true);
    return o;
}

// Two posts and a banner across the road, in the object's own frame.
std::shared_ptr<ks::Mesh> ArchMesh(float width, float height) {
    MeshKit kit;
    // Half the road plus 0.6 m keeps the posts off the driving surface: an 8 m road gets them at
    // -4.6 and 4.6.
    const float h = width * 0.5f + 0.6f;
    kit.Tube({-h, 0, 0}, {-h, height, 0}, 0.18f);
    kit.Tube({h, 0, 0}, {h, height, 0}, 0.18f);
    kit.Beam({-h, height - 0.5f, 0}, {h, height - 0.5f, 0}, {0.15f, 1.0f, 0.15f}, Vector3::forward());
    return kit.Build("Arch");
}

struct Looks {
    std::shared_ptr<ks::Material> asphalt =
        ks::LitMaterial(Color(1, 1, 1), 0.22f, ks::ProceduralTextures::Asphalt(256, true, 9));
    std::shared_ptr<ks::Material> white = ks::LitMaterial(Color(0.96f, 0.96f, 0.94f), 0.3f);
    std::shared_ptr<ks::Material> checker =
        ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    std::shared_ptr<ks::Material> gate = ks::LitMaterial(Color(1.0f, 0.45f, 0.08f), 0.35f);
    std::shared_ptr<ks::Material> keyGate = ks::LitMaterial(Color(0.15f, 0.75f, 1.0f), 0.35f);
    std::shared_ptr<ks::Material> zone = ks::LitMaterial(Color(0.95f, 0.8f, 0.1f), 0.2f);
};

// Created on the first call and then shared by all courses, so the textures are generated once.
// Changing one of these materials in place would show on every course that uses it.
const Looks& CourseLooks() {
    static const Looks looks;
    return looks;
}

}  // namespace

CourseObjects BuildLevelCourse(ks::World& world, const Course& course, const LevelMissionTimes& times,
                               ks::Handle<ks::Rigidbody> bikeBody) {
    const Looks& looks = CourseLooks();
    // The course must name a mission of the catalogue; object names, finish kind and component
    // choices below all come from it.
    const missions::Mission& m = *missions::FindMission(course.mission);
    const std::string id(m.id);
    CourseObjects out;
    ks::GameObject& pista = world.CreateObject("Pista" + id);
    out.pista = &pista;
    ks::Transform& root = pista.transform();

    const ks::Spline spline(course.route);
    const std::vector<ks::SplineSample> samples = spline.SampleByDistance(1.0f);
    ks::MeshBuilder::RibbonSettings road;
    road.profile = {{-course.roadWidth * 0.5f, 0.0f}, {course.roadWidth * 0.5f, 0.0f}};
    road.spacing = 2.0f;
    road.metresPerTile = 9.0f;
    road.lift = kRoadLift;
    Visual(world, "Road", root, ks::MeshBuilder::Ribbon(spline, road), looks.asphalt)
        .GetComponent<ks::MeshRenderer>()
        ->castShadows = false;

    // The starting line: a stripe across the road and the trigger that starts the run.
    const RoutePoint start = At(samples, course.startLineAt);
    // The trigger reaches 2 m past the road on each side, so a bike on the verge still crosses it.
    ks::GameObject& line = Trigger(world, std::string(m.startLine), root,
                                   {course.roadWidth + 4.0f, 4.0f, 1.0f}, {0.0f, 2.0f, 0.0f});
    line.transform().SetPositionAndRotation(start.position, start.facing);
    Visual(world, "Stripe", line.transform(), ks::MeshBuilder::Box({course.roadWidth, 0.02f, 0.6f}),
           looks.white)
        .transform()
        .SetLocalPosition({0.0f, kRoadLift + 0.01f, 0.0f});
    Visual(world, "Arch", line.transform(), ArchMesh(course.roadWidth, 4.5f), looks.white);
    out.startLine = &line;
    missions::RunTimer& timer = AddStartLineComponents(line, m.component);
    out.timer = &timer;

    const RoutePoint end = At(samples, samples.back().distance);
    ks::GameObject* finishObject = nullptr;
    if (m.kind == missions::MissionKind::Numbered) {
        // A stop zone is a 5 m square box centred on the object's origin; a line finish is a gate
        // 2 m deep, raised by half its height so that it stands on the route.
        const bool stopZone = course.finish == FinishKind::StopZone;
        // A stop zone's trigger is bobbed between its constant positions by the finish itself.
        ks::GameObject& finish =
            Trigger(world, std::string(m.finish), root,
                    stopZone ? Vector3{5.0f, 4.0f, 5.0f} : Vector3{course.roadWidth + 4.0f, 5.0f, 2.0f},
                    stopZone ? Vector3{} : Vector3{0.0f, 2.5f, 0.0f});
        finish.transform().SetPositionAndRotation(end.position, end.facing);
        missions::NumberedFinish& meta = AddNumberedFinish(finish, m.component);
        meta.TiempoABatir = times.strictest();
        meta.PrimaryCoins = times.firstPass;
        meta.SecundaryCoins = times.laterPass;
        if (stopZone) {
            meta.MetaCol = &finish;
            meta.rb = bikeBody;
            // The paint hangs from the track root and not from the finish, so it stays on the road
            // while the finish's trigger moves.
            ks::GameObject& paint =
                Visual(world, "StopZone", root, ks::MeshBuilder::Box({5.0f, 0.02f, 5.0f}), looks.zone);
            paint.transform().SetPositionAndRotation(end.position + Vector3{0.0f, kRoadLift + 0.01f, 0.0f},
                                                     end.facing);
        } else {
            Visual(world, "Banner", finish.transform(), ArchMesh(course.roadWidth, 5.0f), looks.checker);
        }
        finishObject = &finish;
        out.finishLine = &meta;
    } else {
        // The T finish hangs on its lift: held high until the key checkpoint, then lowered onto the road.
        ks::GameObject& finish =
            Trigger(world, std::string(m.finish), root, {course.roadWidth + 4.0f, 6.0f, 2.0f}, {});
        // The position comes from the mission's lift; the route's end supplies only the heading.
        const missions::LiftPositions lift = missions::LiftPositionsOf(m.t);
        finish.transform().SetPositionAndRotation(lift.high, end.facing);
        // The trigger is 6 m high and centred on the object, so its underside lies at -3. The arch
        // is modelled from its feet up and has to be lowered to hang with it.
        Visual(world, "Banner", finish.transform(), ArchMesh(course.roadWidth, 6.0f), looks.checker)
            .transform()
            .SetLocalPosition({0.0f, -3.3f, 0.0f});
        missions::ScoredFinish& meta = AddScoredFinish(finish, m.t);
        for (std::size_t j = 0; j < 3; ++j) {
            meta.TiempoABatir[j] = times.timeToBeat[j];
            meta.Coins[j] = times.objectiveRewards[j];
        }
        meta.ZeroCoins = times.zeroCoins;
        ks::GameObject& liftObject = world.CreateObject(std::string(m.finishLift), &root);
        AddFinishLift(liftObject, m.t).Meta = &finish;

        // This pass only builds the gates. Linking waits for the next loop, because a gate can
        // point at its successor only once that exists.
        for (std::size_t g = 0; g < course.gates.size(); ++g) {
            const RoutePoint at = At(samples, course.gates[g]);
            ks::GameObject& gate = Trigger(world, "C" + std::to_string(g), root,
                                           {course.roadWidth + 2.0f, 4.0f, 1.5f}, {0.0f, 2.0f, 0.0f});
            gate.transform().SetPositionAndRotation(at.position, at.facing);
            // The last gate on the route is the key one: of three, C2. A single gate is itself the
            // key gate.
            const bool key = g + 1 == course.gates.size();
            Visual(world, "Arch", gate.transform(), ArchMesh(course.roadWidth, 4.0f),
                   key ? looks.keyGate : looks.gate);
            out.gates.push_back(&gate);
        }
        // With three gates, C0 leads to C1, C1 to C2, and C2 to the finish.
        for (std::size_t g = 0; g < out.gates.size(); ++g) {
            ks::GameObject& gate = *out.gates[g];
            if (g + 1 < out.gates.size()) {
                missions::Checkpoint& c = gate.AddComponent<missions::Checkpoint>();
                c.present = &gate;
                c.future = out.gates[g + 1];
            } else {
                missions::KeyCheckpoint& c = AddKeyCheckpoint(gate, m.t);
                c.present = &gate;
                c.future = &finish;
            }
            // Only C0 starts active; the later gates begin hidden, yet all of them are listed in
            // `C`, in route order.
            if (g > 0) gate.SetActive(false);
            meta.C.push_back(&gate);
        }
        finishObject = &finish;
        out.finishLine = &meta;
    }
    out.finish = finishObject;
    // Both branches above have set `finishLine` by now, so it can be dereferenced here.
    out.canvas = &BuildLevelCourseUi(world, m, times, timer, *out.finishLine);

    // Cones beside the road: a hit shows the cone panel and pulls the brake; Retry stands them up again.
    const ConeLook cone = MakeConeLook();
    // Looked up by the name constant that the interface also uses to create it. That happens for
    // both kinds of finish, so the cones can rely on it.
    ks::Transform* panel = out.canvas->transform().Find(kConePanelName);
    int n = 0;
    for (const CourseCone& c : course.cones) {
        const RoutePoint at = At(samples, c.at);
        // A positive offset lies to the right of the direction of travel: on a stretch heading
        // along +x, an offset of 3 moves the cone 3 m towards -z.
        const Vector3 right = at.facing * Vector3::right();
        const Vector3 base = at.position + right * c.offset + Vector3{0.0f, kRoadLift, 0.0f};
        // The counter rises before use, so numbering starts at 1 and the trigger below shares its
        // cone's number.
        ks::GameObject& body = BuildTrafficCone(world, cone, base, ++n);
        body.transform().SetParent(&root);
        body.AddComponent<missions::InitialPosition>();
        // The trigger is a child of the root, not of the cone, so it keeps its place when the cone
        // is knocked away.
        ks::GameObject& hit =
            Trigger(world, "ConeHit" + std::to_string(n), root, {0.9f, 1.2f, 0.9f}, {0.0f, 0.6f, 0.0f});
        hit.transform().SetPosition(base);
        hit.AddComponent<missions::ColisionCono>().PanelColision = &panel->gameObject();
    }
    return out;
}

}  // namespace kickstand
