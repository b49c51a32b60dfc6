#include "scenes/mission_lab/lab_course.h"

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
#include "missions/finish_lift.h"
#include "missions/magic_ui.h"
#include "missions/obstacle_reset.h"
#include "scenes/mission_lab/lab_layout.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/prefabs/traffic_cone.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector2;
using ks::Vector3;
namespace m = missions;

constexpr float kDegrees = 57.29578f;

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

ks::GameObject& Show(ks::World& w, const std::string& name, std::shared_ptr<ks::Mesh> mesh,
                     std::shared_ptr<ks::Material> material, ks::Transform* parent = nullptr,
                     bool shadows = true) {
    ks::GameObject& o = w.CreateObject(name, parent);
    o.AddComponent<ks::MeshRenderer>(std::move(mesh), std::move(material)).castShadows = shadows;
    return o;
}

void AddTrigger(ks::GameObject& o, Vector3 size, Vector3 centre = {}) {
    ks::BoxCollider& box = o.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    box.SetIsTrigger(true);
}

/// A painted band across a lane, lying on the flat.
void PaintBand(ks::World& w, const std::string& name, Vector3 at, float yaw, Vector2 size,
               std::shared_ptr<ks::Material> material) {
    Show(w, name, ks::MeshBuilder::Plane(size), std::move(material), nullptr, false)
        .transform()
        .SetPositionAndRotation(at + Vector3{0, 0.03f, 0}, Quaternion::Euler(0, yaw, 0));
}

/// The look shared by every arch: posts and beam in one mesh, painted per kind.
struct ArchLooks {
    std::shared_ptr<ks::Mesh> gate, keyGate, finish, startPosts;
    std::shared_ptr<ks::Material> painted, checker, startBand, stopZone;
};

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
        kit.Add(flagMesh, {x + (x < 0 ? 0.45f : -0.45f), height + 0.9f, 0}, Quaternion::identity(),
                {0.8f, 0.55f, 0.05f});
    }
    kit.Add(beamMesh, {0, height, 0}, Quaternion::identity(), {width + 0.4f, 0.7f, 0.45f});
    return kit.Build("Arch");
}

ArchLooks MakeLooks() {
    ArchLooks l;
    const Color orange(1.0f, 0.45f, 0.05f), white(0.96f, 0.96f, 0.94f), blue(0.1f, 0.45f, 1.0f),
        gold(1.0f, 0.8f, 0.1f), dark(0.15f, 0.16f, 0.18f), green(0.2f, 0.85f, 0.3f);
    l.gate = Arch(7.0f, 4.2f, white, orange, orange);
    l.keyGate = Arch(7.0f, 4.6f, gold, blue, blue);
    l.finish = Arch(10.0f, 5.0f, dark, white, green);
    l.startPosts = Arch(12.0f, 3.0f, dark, green, green);
    l.painted = ks::LitMaterial(Color(1, 1, 1), 0.35f);
    l.checker = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    l.checker->mainTextureScale = {8.0f, 1.0f};
    l.startBand = ks::LitMaterial(Color(1, 1, 1), 0.2f, ks::ProceduralTextures::Checker(64, 8));
    l.startBand->mainTextureScale = {8.0f, 1.0f};
    l.stopZone = ks::LitMaterial(
        Color(1.0f, 0.82f, 0.1f), 0.2f,
        ks::ProceduralTextures::Checker(64, 4, Color(1.0f, 0.82f, 0.1f), Color(0.12f, 0.12f, 0.12f)));
    return l;
}

/// A starting line across a lane (12 m wide) facing `yaw`, with its start trigger and run timer.
template <int N>
ks::Handle<m::CronoOf<N>> StartingLine(ks::World& w, const ArchLooks& looks, Vector3 at, float yaw) {
    const m::Mission& mission = m::MissionByComponent(N);
    ks::GameObject& line = w.CreateObject(std::string(mission.startLine));
    line.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    AddTrigger(line, {12.0f, 4.0f, 1.0f}, {0, 2.0f, 0});
    line.AddComponent<m::StartCronoOf<N>>();
    m::CronoOf<N>& timer = line.AddComponent<m::CronoOf<N>>();
    Show(w, "StartArch", looks.startPosts, looks.painted, &line.transform());
    PaintBand(w, "StartBand", at, yaw, {12.0f, 1.0f}, looks.startBand);
    return &timer;
}

/// A finish arch over a lane with its trigger; the component is added by the caller.
ks::GameObject& FinishArch(ks::World& w, const ArchLooks& looks, std::string name, Vector3 at, float yaw,
                           Vector3 triggerSize, Vector3 triggerCentre) {
    ks::GameObject& finish = w.CreateObject(std::move(name));
    finish.transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    AddTrigger(finish, triggerSize, triggerCentre);
    Show(w, "FinishArch", looks.finish, looks.painted, &finish.transform())
        .transform()
        .SetLocalPosition({0, triggerCentre.y - triggerSize.y * 0.5f, 0});
    Show(w, "FinishBanner", ks::MeshBuilder::Box({9.6f, 1.1f, 0.1f}), looks.checker, &finish.transform())
        .transform()
        .SetLocalPosition({0, triggerCentre.y - triggerSize.y * 0.5f + 4.2f, 0.3f});
    return finish;
}

void PlainFinish(m::NumberedFinish& f, const PlainFinishTuning& t) {
    f.TiempoABatir = t.timeToBeat;
    f.PrimaryCoins = t.firstReward;
    f.SecundaryCoins = t.laterReward;
}

/// A stop zone's finish: the bobbed trigger object, a painted box on the flat where to stop, and a
/// tall sign beside it.
template <int N>
ks::Handle<m::MetaOf<N>> StopZoneFinish(ks::World& w, const ArchLooks& looks, const PlainFinishTuning& t) {
    const m::Mission& mission = m::MissionByComponent(N);
    const m::StopZone zone = *m::FinishVariantOf(N).stopZone;
    ks::GameObject& finish = w.CreateObject(std::string(mission.finish));
    finish.transform().SetPosition(zone.high);
    AddTrigger(finish, {4.0f, 4.4f, 4.0f});
    m::MetaOf<N>& meta = finish.AddComponent<m::MetaOf<N>>();
    PlainFinish(meta, t);
    meta.MetaCol = &finish;
    const Vector3 ground{zone.low.x, lab::kFlatTop, zone.low.z};
    PaintBand(w, "StopZone" + std::to_string(N), ground, 0, {5.0f, 5.0f}, looks.stopZone);
    // Yellow posts at the corners and a red sign on a tall pole say where to stop from far off.
    static const auto box = ks::MeshBuilder::Box();
    ks::Mesh post = *box, sign = *box, pole = *box;
    post.Paint(Color(1.0f, 0.82f, 0.1f));
    sign.Paint(Color(1.0f, 0.1f, 0.08f));
    pole.Paint(Color(0.9f, 0.9f, 0.9f));
    MeshKit kit;
    for (float x : {-2.6f, 2.6f})
        for (float z : {-2.6f, 2.6f}) kit.Add(post, {x, 0.6f, z}, Quaternion::identity(), {0.3f, 1.2f, 0.3f});
    kit.Add(pole, {3.6f, 2.4f, 0}, Quaternion::identity(), {0.18f, 4.8f, 0.18f});
    kit.Add(sign, {3.6f, 5.2f, 0}, Quaternion::Euler(0, 0, 45), {1.3f, 1.3f, 0.6f});
    Show(w, "StopZoneMarks" + std::to_string(N), kit.Build("StopZoneMarks"), looks.painted)
        .transform()
        .SetPosition(ground);
    return &meta;
}

}  // namespace

ks::Spline T3Course() {
    const float y = lab::kFlatTop;
    return ks::Spline({{lab::kLineT3.x, y, lab::kLineT3.z},
                       {640, y, 445},
                       {675, y, 448},
                       {696, y, 462},
                       {703, y, 487},
                       {697, y, 512},
                       {703, y, 537},
                       {696, y, 558},
                       {676, y, 572},
                       {648, y, 575.5f},
                       {613.4f, y, 575}});
}

std::vector<GatePlacement> T3Gates() {
    const ks::Spline course = T3Course();
    const std::vector<ks::SplineSample> samples = course.SampleByDistance(0.5f);
    const float first = 14.0f, last = course.length() - 12.0f;
    const int count = m::ScoredMission(3).gates;
    std::vector<GatePlacement> gates;
    std::size_t s = 0;
    for (int i = 0; i < count; ++i) {
        const float at = first + (last - first) * static_cast<float>(i) / static_cast<float>(count - 1);
        while (s + 1 < samples.size() && samples[s].distance < at) ++s;
        const ks::SplineSample& p = samples[s];
        // A gentle slalom: each gate a little to one side of the line.
        const Vector3 side{p.tangent.z, 0, -p.tangent.x};
        const float offset = 2.2f * std::sin(static_cast<float>(i) * 1.3f);
        gates.push_back({p.position + side * offset, std::atan2(p.tangent.x, p.tangent.z) * kDegrees});
    }
    return gates;
}

LabCourse BuildLabCourse(ks::World& w, const MissionLabTuning& tuning) {
    LabCourse c;
    const ArchLooks looks = MakeLooks();

    ks::GameObject& magicUI = w.CreateObject(std::string(m::kObstacleResetObject));
    magicUI.AddComponent<MagicUI>();
    magicUI.AddComponent<m::PonerPosicionesObstaculos>();

    // Painted lanes: mission 1's straight, the run-ins of the stop zones, and T3's line.
    auto lane =
        ks::LitMaterial(Color(0.92f, 0.92f, 0.92f), 0.22f, ks::ProceduralTextures::Asphalt(256, true, 7));
    lane->mainTextureScale = {1.0f, 18.0f};
    auto laneOf = [&](const char* name, Vector3 from, Vector3 to) {
        const Vector3 mid{(from.x + to.x) * 0.5f, lab::kFlatTop - 0.01f, (from.z + to.z) * 0.5f};
        const float length = Flat(from, to);
        PaintBand(w, name, mid, 0, {8.0f, length}, lane);
    };
    laneOf("Lane1", lab::kBikeStart, lab::kFinish1 + Vector3{0, 0, 20});
    laneOf("Lane6", lab::kLine6 + Vector3{0, 0, 25}, m::FinishVariantOf(6).stopZone->low);
    laneOf("Lane15", lab::kLine15 + Vector3{0, 0, 12}, m::FinishVariantOf(15).stopZone->low);
    ks::MeshBuilder::RibbonSettings ribbon;
    ribbon.profile = {{-4.5f, 0.0f}, {4.5f, 0.0f}};
    ribbon.spacing = 2.0f;
    ribbon.metresPerTile = 9.0f;
    ribbon.lift = 0.02f;
    auto t3Lane =
        ks::LitMaterial(Color(0.9f, 0.9f, 0.92f), 0.22f, ks::ProceduralTextures::Asphalt(256, true, 9));
    Show(w, "LaneT3", ks::MeshBuilder::Ribbon(T3Course(), ribbon), t3Lane, nullptr, false);

    // Mission 1: a plain straight.
    c.timer1 = StartingLine<1>(w, looks, lab::kLine1, 0);
    c.finish1 = &FinishArch(w, looks, "Meta1\u00BA", lab::kFinish1, 0, {12.0f, 4.0f, 1.5f}, {0, 2.0f, 0})
                     .AddComponent<m::Meta1>();
    PlainFinish(*c.finish1, tuning.mission1);

    // Missions 6 and 15: ride south and stop in the zone.
    c.timer6 = StartingLine<6>(w, looks, lab::kLine6, 180);
    c.finish6 = StopZoneFinish<6>(w, looks, tuning.mission6);
    c.timer15 = StartingLine<15>(w, looks, lab::kLine15, 180);
    c.finish15 = StopZoneFinish<15>(w, looks, tuning.mission15);
    ks::GameObject& block = Show(w, "Block15", ks::MeshBuilder::Box({13.0f, 1.3f, 0.8f}),
                                 ks::LitMaterial(Color(0.85f, 0.1f, 0.1f), 0.3f));
    block.transform().SetPosition(lab::kBlock15 + Vector3{0, 0.65f, 0});
    ColliderParts::AddBox(block, {13.0f, 1.3f, 0.8f});
    block.SetActive(false);
    c.block15 = &block;
    c.finish15->Block = c.block15;

    // T3: 27 gates, the key checkpoint partway, the finish on its lift at the end.
    c.timerT3 = StartingLine<19>(w, looks, lab::kLineT3, 90);
    const m::LiftPositions lift = m::LiftPositionsOf(3);
    ks::GameObject& t3Finish =
        FinishArch(w, looks, "Meta19\u00BA", lift.high, 270, {10.0f, 6.0f, 1.5f}, {0, 0.0f, 0});
    c.finishT3 = &t3Finish.AddComponent<m::Meta19>();
    const ScoredFinishTuning& t3 = tuning.t3;
    c.finishT3->TiempoABatir = t3.timesToBeat;
    c.finishT3->Coins = t3.rewards;
    c.finishT3->ZeroCoins = t3.againReward;
    w.CreateObject("FinishLift3").AddComponent<m::CC3>().Meta = &t3Finish;

    const std::vector<GatePlacement> gates = T3Gates();
    std::vector<ks::GameObject*> gateObjects;
    for (std::size_t i = 0; i < gates.size(); ++i) {
        ks::GameObject& g = w.CreateObject("C" + std::to_string(i));
        g.transform().SetPositionAndRotation(gates[i].position, Quaternion::Euler(0, gates[i].yaw, 0));
        AddTrigger(g, {7.0f, 4.0f, 1.2f}, {0, 2.0f, 0});
        const bool key = static_cast<int>(i) == kT3KeyGate;
        Show(w, "Arch", key ? looks.keyGate : looks.gate, looks.painted, &g.transform());
        gateObjects.push_back(&g);
        c.finishT3->C.push_back(&g);
    }
    for (std::size_t i = 0; i < gateObjects.size(); ++i) {
        ks::GameObject& g = *gateObjects[i];
        ks::GameObject& next = i + 1 < gateObjects.size() ? *gateObjects[i + 1] : t3Finish;
        if (static_cast<int>(i) == kT3KeyGate) {
            m::Checkpoint3& k = g.AddComponent<m::Checkpoint3>();
            k.present = &g;
            k.future = &next;
        } else {
            m::Checkpoint& k = g.AddComponent<m::Checkpoint>();
            k.present = &g;
            k.future = &next;
        }
        if (i > 0) g.SetActive(false);
    }

    // The cone slalom: each cone hits back through a trigger on it; Retry stands them up again.
    const ConeLook cone = MakeConeLook();
    for (int i = 0; i < lab::kConeCount; ++i) {
        const float sway = i % 2 == 0 ? -1.6f : 1.6f;
        ks::GameObject& o = BuildTrafficCone(
            w, cone, lab::kFirstCone + Vector3{sway, 0.03f, lab::kConeSpacing * static_cast<float>(i)},
            i + 1);
        o.AddComponent<m::InitialPosition>();
        ks::GameObject& hit = w.CreateObject("ConeHit", &o.transform());
        AddTrigger(hit, {0.5f, kConeHeight, 0.5f}, {0, kConeHeight * 0.5f, 0});
        c.cones.push_back(&hit.AddComponent<m::ColisionCono>());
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
        ks::GameObject& fences = w.CreateObject(std::string(name) + "Fences");
        fences.transform().SetPosition(centre);
        const float h = lab::kSectionSize * 0.5f, run = lab::kSectionSize * 0.35f;
        // Two rails on each side, leaving the middle open to ride in and out.
        for (int side = 0; side < 4; ++side) {
            const Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
            for (float along : {-h + run * 0.5f, h - run * 0.5f}) {
                ks::Transform& rail =
                    Show(w, "Fence", ks::MeshBuilder::Box({run, 0.8f, 0.15f}), fence, &fences.transform())
                        .transform();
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
            o.transform().SetPosition(lab::kCrates + Vector3{static_cast<float>(i) * 1.05f - 1.6f,
                                                             0.5f + static_cast<float>(layer), 0});
            ColliderParts::AddBox(o, {1.0f, 1.0f, 1.0f});
            ColliderParts::AddBody(o, 15.0f);
            o.AddComponent<m::InitialPosition>();
        }
    return c;
}

}  // namespace kickstand
