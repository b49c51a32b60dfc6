/*
 * Builds the lab's missions as world objects and returns handles to the timers, finishes and block
 * for other code to wire up. BuildLabCourse makes the obstacle reset and the painted lanes first,
 * then each mission as a starting line with its timer and a finish. T3 adds a chain of gates:
 * T3Course gives the line, T3Gates spaces points along it, and the builder links each gate to the
 * next. Rewards and times to beat come from the tuning passed in.
 */
#include "scenes/mission_lab/lab_course.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/spline.h"
#include "missions/finish_lift.h"
#include "missions/magic_ui.h"
#include "missions/obstacle_reset.h"
#include "scenes/mission_lab/lab_layout.h"
#include "scenes/mission_lab/lab_looks.h"
#include "scenes/prefabs/collider_parts.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector2;
using ks::Vector3;
namespace m = missions;
using lab::AddTrigger;
using lab::ArchLooks;
using lab::FinishArch;
using lab::MakeArchLooks;
using lab::PaintBand;
using lab::Show;
using lab::StartLine;
using lab::StopZoneMarks;

constexpr float kDegrees = 57.29578f;

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// Mission N's starting line with its start trigger and run timer.
template <int N>
ks::Handle<m::CronoOf<N>> StartingLine(ks::World& w, const ArchLooks& looks, Vector3 at, float yaw) {
    // N is the number in the component's name, not always the mission's own: T3 comes in as 19
    // here, while ScoredMission and LiftPositionsOf take it as 3. Start trigger and timer share
    // this one object.
    ks::GameObject& line = StartLine(w, looks, std::string(m::MissionByComponent(N).startLine), at, yaw);
    line.AddComponent<m::StartCronoOf<N>>();
    return &line.AddComponent<m::CronoOf<N>>();
}

void PlainFinish(m::NumberedFinish& f, const PlainFinishTuning& t) {
    f.TiempoABatir = t.timeToBeat;
    f.PrimaryCoins = t.firstReward;
    f.SecundaryCoins = t.laterReward;
}

/// A stop zone's finish: the bobbed trigger object, and the marks on the flat where to stop.
template <int N>
ks::Handle<m::MetaOf<N>> StopZoneFinish(ks::World& w, const ArchLooks& looks, const PlainFinishTuning& t) {
    const m::Mission& mission = m::MissionByComponent(N);
    // Read without a check, so N must be a mission whose finish variant has a stop zone; the
    // callers below pass 6 and 15.
    const m::StopZone zone = *m::FinishVariantOf(N).stopZone;
    ks::GameObject& finish = w.CreateObject(std::string(mission.finish));
    // The trigger starts at the zone's high point, while the marks take only x and z from the low
    // point and lie at the flat's own height.
    finish.transform().SetPosition(zone.high);
    AddTrigger(finish, {4.0f, 4.4f, 4.0f});
    m::MetaOf<N>& meta = finish.AddComponent<m::MetaOf<N>>();
    PlainFinish(meta, t);
    meta.MetaCol = &finish;
    StopZoneMarks(w, looks, "StopZone" + std::to_string(N), {zone.low.x, lab::kFlatTop, zone.low.z});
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
    // The first gate stands 14 m along the course and the last 12 m before its end, the rest
    // evenly between: with 27 gates, gate 13 falls at length / 2 + 1. The step divides by count -
    // 1, so there must be at least two gates.
    const float first = 14.0f, last = course.length() - 12.0f;
    const int count = m::ScoredMission(3).gates;
    std::vector<GatePlacement> gates;
    // Kept across gates instead of going back to 0: each gate lies farther along than the one
    // before, so one pass over the samples serves them all. A gate takes the first sample at or
    // past its distance.
    std::size_t s = 0;
    for (int i = 0; i < count; ++i) {
        const float at = first + (last - first) * static_cast<float>(i) / static_cast<float>(count - 1);
        while (s + 1 < samples.size() && samples[s].distance < at) ++s;
        const ks::SplineSample& p = samples[s];
        // A gentle slalom: each gate a little to one side of the line.
        const Vector3 side{p.tangent.z, 0, -p.tangent.x};
        // Gate 0 stays on the line, gate 1 moves 2.2 * sin(1.3), about 2.1 m, towards side, and
        // gate 3 about 1.5 m the other way. The shift stays within 2.2 m.
        const float offset = 2.2f * std::sin(static_cast<float>(i) * 1.3f);
        // Yaw 0 faces +z, so x goes first in atan2: a tangent along +x gives 90.
        gates.push_back({p.position + side * offset, std::atan2(p.tangent.x, p.tangent.z) * kDegrees});
    }
    return gates;
}

LabCourse BuildLabCourse(ks::World& w, const MissionLabTuning& tuning) {
    LabCourse c;
    const ArchLooks looks = MakeArchLooks();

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
    // Lifted by half its 1.3 m height, so the block stands on kBlock15 rather than being centred
    // there. The collider repeats the mesh's size and must change with it.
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
    // Gates are made in one pass and linked in a second, because each checkpoint needs the object
    // after it to exist already.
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
        // The last gate leads to the finish: with 27 gates, C25 points to C26 and C26 to the
        // finish.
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
        // Only C0 is left active, so the course starts with a single gate showing.
        if (i > 0) g.SetActive(false);
    }

    return c;
}

}  // namespace kickstand
