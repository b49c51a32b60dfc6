/*
 * Builds what stands on or beside a course's road: cones, ramps, fenced sections, crates, blocking
 * walls and bend signs. The builders turn a distance along the route into a position and facing
 * with RouteAt, then shift it sideways where needed. Fences and blocking walls start hidden, and
 * separate trigger boxes carry the links for showing them. Materials and sign meshes are shared
 * between courses.
 */
#include "scenes/level/level_course_extras.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "missions/course_block_trigger.h"
#include "missions/course_pieces.h"
#include "missions/numbered_finish.h"
#include "missions/obstacle_reset.h"
#include "scenes/level/level_route_point.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/mesh_kit.h"
#include "scenes/prefabs/ramp.h"
#include "scenes/prefabs/traffic_cone.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

// Added to the route's height for cones, ramps, crates and blocking walls; fences and signs start
// at the route's own height.
constexpr float kRoadLift = 0.04f;
// Fenced sections are cut into pieces this long, each its own `Section1`, so a trigger box follows bends.
constexpr float kSectionPiece = 15.0f;
// Each segment is straight, so a shorter one follows bends more closely but costs more colliders.
constexpr float kFenceSegment = 2.5f;
constexpr float kFenceHeight = 1.1f;

// The colour goes into the mesh, not the material, so the differently coloured parts of a sign can
// share one material.
std::shared_ptr<ks::Mesh> Painted(MeshKit& kit, Color c) {
    std::shared_ptr<ks::Mesh> m = kit.Build("Part");
    m->Paint(c);
    return m;
}

// A yellow board with a black arrow pointing into the bend, on a grey post.
std::shared_ptr<ks::Mesh> ChevronMesh(int direction) {
    // Mirrors the arrow: its tip is at x = 0.3 for direction 1 and at x = -0.3 for -1.
    const float d = static_cast<float>(direction);
    MeshKit kit;
    auto mesh = std::make_shared<ks::Mesh>(direction > 0 ? "ChevronRight" : "ChevronLeft");
    // The post is set at z = 0.05, on the far side of the board for a rider travelling along the
    // sign's forward axis.
    kit.Tube({0, 0, 0.05f}, {0, 1.1f, 0.05f}, 0.05f, 8);
    mesh->Append(*Painted(kit, Color(0.55f, 0.55f, 0.58f)));
    kit.Beam({-0.8f, 1.5f, 0}, {0.8f, 1.5f, 0}, {0.06f, 0.8f, 0.0f});
    mesh->Append(*Painted(kit, Color(1.0f, 0.82f, 0.05f)));
    kit.Beam({-0.35f * d, 1.78f, 0}, {0.3f * d, 1.5f, 0}, {0.14f, 0.1f, 0.0f}, Vector3::forward());
    kit.Beam({0.3f * d, 1.5f, 0}, {-0.35f * d, 1.22f, 0}, {0.14f, 0.1f, 0.0f}, Vector3::forward());
    mesh->Append(*Painted(kit, Color(0.05f, 0.05f, 0.05f)));
    mesh->RecalculateBounds();
    return mesh;
}

struct ExtrasLooks {
    std::shared_ptr<ks::Material> painted = [] {
        auto m = std::make_shared<ks::Material>("Lit");
        m->SetFloat("_Glossiness", 0.3f);
        return m;
    }();
    std::shared_ptr<ks::Material> ramp =
        ks::LitMaterial(Color(0.72f, 0.56f, 0.36f), 0.25f, ks::ProceduralTextures::Checker(64, 4));
    std::shared_ptr<ks::Material> crate = ks::LitMaterial(Color(0.62f, 0.42f, 0.2f), 0.2f);
    std::shared_ptr<ks::Material> fence = ks::LitMaterial(Color(0.92f, 0.92f, 0.9f), 0.3f);
    std::shared_ptr<ks::Material> block = ks::LitMaterial(Color(0.85f, 0.1f, 0.08f), 0.3f);
    std::shared_ptr<ks::Mesh> chevronLeft = ChevronMesh(-1);
    std::shared_ptr<ks::Mesh> chevronRight = ChevronMesh(1);
};

// The set is made on the first call and then kept, so building another course creates no new
// materials or sign meshes.
const ExtrasLooks& Looks() {
    static const ExtrasLooks looks;
    return looks;
}

// Makes a collider with nothing drawn. The centre is local to the object, so callers pass half the
// height as y and keep the object's origin at the foot of the box.
ks::GameObject& Box(ks::World& world, const std::string& name, ks::Transform& parent, Vector3 size,
                    Vector3 centre, bool trigger) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    ks::BoxCollider& box = o.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    box.SetIsTrigger(trigger);
    return o;
}

void BuildCones(const CourseExtrasContext& c) {
    // A hit shows the cone panel and pulls the brake; Retry stands the cone up again.
    const ConeLook cone = MakeConeLook();
    int n = 0;
    for (const CourseCone& k : c.course.cones) {
        const RoutePoint at = RouteAt(c.samples, k.at);
        const Vector3 base = at.position + at.right() * k.offset + Vector3{0.0f, kRoadLift, 0.0f};
        ks::GameObject& body = BuildTrafficCone(c.world, cone, base, ++n);
        body.transform().SetParent(&c.root);
        body.AddComponent<missions::InitialPosition>();
        // The trigger is a sibling of the cone, not its child, so it stays at the cone's starting
        // place when the cone is knocked away.
        ks::GameObject& hit =
            Box(c.world, "ConeHit" + std::to_string(n), c.root, {0.9f, 1.2f, 0.9f}, {0.0f, 0.6f, 0.0f}, true);
        hit.transform().SetPosition(base);
        hit.AddComponent<missions::ColisionCono>().PanelColision = c.conePanel;
    }
}

void BuildRamps(const CourseExtrasContext& c) {
    int n = 0;
    for (const CourseRamp& r : c.course.ramps) {
        const RoutePoint at = RouteAt(c.samples, r.at);
        const Vector3 low = at.position + at.right() * r.offset + Vector3{0.0f, kRoadLift, 0.0f};
        const std::string name = "Ramp" + std::to_string(++n);
        // Only the yaw of the route's facing is passed on, so a slope in the road does not tilt
        // the ramp.
        ks::GameObject& ramp = BuildRamp(c.world, name.c_str(), {r.width, r.height, r.length}, low,
                                         at.facing.eulerAngles().y, Looks().ramp);
        ramp.transform().SetParent(&c.root);
    }
}

// One fence along an edge of the road from `from` to `to`: rails and posts drawn, a solid wall per
// segment.
void AddFence(const CourseExtrasContext& c, ks::Transform& vallas, MeshKit& kit, float from, float to,
              float side) {
    // On a road 8 m wide the fence runs 4.3 m from the centre line; side is -1 for the left edge
    // and 1 for the right.
    const float edge = c.course.roadWidth * 0.5f + 0.3f;
    // From 0 to 12 m the posts stand at 0, 2.5, 5, 7.5 and 10, and the last segment is 2 m long.
    // The 0.1 m margin keeps rounding from adding a sliver at the end. No post is put at the end
    // itself; a following piece starts with one there.
    for (float a = from; a < to - 0.1f; a += kFenceSegment) {
        const float b = std::min(to, a + kFenceSegment);
        const RoutePoint p = RouteAt(c.samples, a), q = RouteAt(c.samples, b);
        const Vector3 pa = p.position + p.right() * (edge * side),
                      pb = q.position + q.right() * (edge * side);
        kit.Tube(pa, pa + Vector3{0, kFenceHeight, 0}, 0.06f, 6);
        for (const float h : {0.5f, 1.0f})
            kit.Beam(pa + Vector3{0, h, 0}, pb + Vector3{0, h, 0}, {0.05f, 0.14f, 0.05f});
        const Vector3 mid = (pa + pb) * 0.5f, along = pb - pa;
        // The wall is turned by yaw alone, so its length is measured on the ground plane. On a
        // slope the rails follow the road while each wall stays level at the height of its
        // midpoint.
        const float len = std::hypot(along.x, along.z);
        // Points this close together would give a box with almost no length and an unreliable
        // heading.
        if (len < 0.1f) continue;
        ks::GameObject& wall = Box(c.world, "Valla", vallas, {0.2f, kFenceHeight, len},
                                   {0.0f, kFenceHeight * 0.5f, 0.0f}, false);
        wall.transform().SetPositionAndRotation(
            mid, Quaternion::Euler(0.0f, std::atan2(along.x, along.z) * ks::Mathf::Rad2Deg, 0.0f));
    }
}

void BuildSections(const CourseExtrasContext& c) {
    int n = 0;
    for (const CourseSection& s : c.course.sections) {
        // A 40 m section gives ceil(40 / 15) = 3 pieces of about 13.3 m each; the minimum of 1
        // keeps the division below valid for a section of no length.
        const int pieces = std::max(1, static_cast<int>(std::ceil((s.to - s.from) / kSectionPiece)));
        const float step = (s.to - s.from) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            const float a = s.from + step * static_cast<float>(i), b = a + step;
            const std::string id = std::to_string(++n);
            const RoutePoint mid = RouteAt(c.samples, (a + b) * 0.5f);
            // The zone overlaps its neighbours a little, so no gap hides the fences between pieces.
            ks::GameObject& zone =
                Box(c.world, "Section" + id, c.root, {c.course.roadWidth + 2.0f, 4.0f, step + 3.0f},
                    {0.0f, 2.0f, 0.0f}, true);
            // The box is 3 m longer than its piece and centred on it, so it reaches 1.5 m past
            // both ends.
            zone.transform().SetPositionAndRotation(mid.position, mid.facing);
            // Rails are built in route coordinates while the walls are placed in world space. The
            // two coincide only while this object and the course root stay unmoved and unrotated.
            ks::GameObject& vallas = c.world.CreateObject("Vallas" + id, &c.root);
            MeshKit kit;
            AddFence(c, vallas.transform(), kit, a, b, -1.0f);
            AddFence(c, vallas.transform(), kit, a, b, 1.0f);
            vallas.AddComponent<ks::MeshRenderer>(kit.Build("Vallas"), Looks().fence);
            // The walls are children of this object, so the solid fence is switched off together
            // with the drawn one.
            vallas.SetActive(false);
            zone.AddComponent<missions::Section1>().Vallas = &vallas;
        }
    }
}

void BuildObstacles(const CourseExtrasContext& c) {
    int n = 0;
    for (const CourseObstacle& o : c.course.obstacles) {
        const RoutePoint at = RouteAt(c.samples, o.at);
        // Mesh and collider are centred on the object, so half the height is added: a crate 1 m
        // high is centred 0.54 m above the route and its underside is at 0.04 m.
        const Vector3 centre =
            at.position + at.right() * o.offset + Vector3{0.0f, kRoadLift + o.size.y * 0.5f, 0.0f};
        ks::GameObject& box = c.world.CreateObject("Obstacle" + std::to_string(++n), &c.root);
        box.transform().SetPositionAndRotation(centre, at.facing);
        box.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Box(o.size), Looks().crate);
        ColliderParts::AddBox(box, o.size);
        ColliderParts::AddBody(box, o.mass);
        box.AddComponent<missions::InitialPosition>();
    }
}

void BuildBlocks(const CourseExtrasContext& c) {
    // The cast gives null for another kind of finish. Such a course gets no walls, nor does one
    // whose finish variant names no block operation.
    auto* finish = dynamic_cast<missions::NumberedFinish*>(c.finish.get());
    if (c.course.blocks.empty() || !finish || finish->variant().blockOperation.empty()) return;
    // Every wall of the course hangs on the one block object its finish shows.
    ks::GameObject& block = c.world.CreateObject("Block" + c.course.mission, &c.root);
    finish->Block = &block;
    int n = 0;
    for (const CourseBlock& b : c.course.blocks) {
        const std::string id = std::to_string(++n);
        const RoutePoint at = RouteAt(c.samples, b.at);
        ks::GameObject& wall = Box(c.world, "BlockWall" + id, block.transform(), {b.width, b.height, 0.6f},
                                   {0, b.height * 0.5f, 0}, false);
        // The extra yaw is applied relative to the route's facing: 0 sets the wall square across
        // the road and 90 sets it lengthwise.
        wall.transform().SetPositionAndRotation(
            at.position + at.right() * b.offset + Vector3{0, kRoadLift, 0},
            at.facing * Quaternion::Euler(0.0f, b.yaw, 0.0f));
        ks::GameObject& look = c.world.CreateObject("Look", &wall.transform());
        // The wall's origin is at its foot but the box mesh is centred, so the drawn part is
        // lifted by half the height to match the collider.
        look.transform().SetLocalPosition({0, b.height * 0.5f, 0});
        look.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Box({b.width, b.height, 0.6f}), Looks().block);

        const RoutePoint t = RouteAt(c.samples, b.triggerAt);
        // The trigger hangs on the course root, because under the hidden block it would be
        // inactive too and could not bring the walls up.
        ks::GameObject& trigger = Box(c.world, "BlockTrigger" + id, c.root,
                                      {c.course.roadWidth + 4.0f, 4.0f, 1.5f}, {0.0f, 2.0f, 0.0f}, true);
        trigger.transform().SetPositionAndRotation(t.position, t.facing);
        missions::CourseBlockTrigger& raise = trigger.AddComponent<missions::CourseBlockTrigger>();
        // The trigger is given the finish and the name of an operation, not the block, so showing
        // the walls goes through the finish that holds the block.
        raise.finish = &finish->gameObject();
        raise.operation = std::string(finish->variant().blockOperation);
    }
    // Hiding the parent puts all the walls away at once, so the course starts open.
    block.SetActive(false);
}

void BuildChevrons(const CourseExtrasContext& c) {
    const float outside = c.course.roadWidth * 0.5f + 2.5f;
    // Reads the last sample, so the route must not be empty.
    const float end = c.samples.back().distance;
    int n = 0;
    for (const CourseBend& bend : FindCourseBends(c.samples))
        for (const float ahead : {8.0f, 18.0f, 28.0f}) {
            // Signs keep 5 m clear of the route's end. With the end at 100 m and a bend at 80 m,
            // only the sign at 88 m is built, since 98 m is past 95 m.
            if (bend.at + ahead > end - 5.0f) break;
            const RoutePoint at = RouteAt(c.samples, bend.at + ahead);
            ks::GameObject& board = c.world.CreateObject("Chevron" + std::to_string(++n), &c.root);
            // The minus sign puts the board on the outer side of the bend: on a road 8 m wide a
            // right bend places it 6.5 m to the left.
            board.transform().SetPositionAndRotation(at.position + at.right() * (-outside * bend.direction),
                                                     at.facing);
            board.AddComponent<ks::MeshRenderer>(
                bend.direction > 0 ? Looks().chevronRight : Looks().chevronLeft, Looks().painted);
        }
}

}  // namespace

// Compares the route's direction at the two ends of a window about 40 m long and records the
// window's start when they differ by 35 degrees or more. Samples must be in order of rising
// distance, since j only moves forward.
std::vector<CourseBend> FindCourseBends(const std::vector<ks::SplineSample>& samples) {
    constexpr float kWindow = 40.0f, kTurn = 35.0f, kApart = 60.0f;
    std::vector<CourseBend> bends;
    std::size_t j = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        while (j + 1 < samples.size() && samples[j].distance < samples[i].distance + kWindow) ++j;
        // Near the end of the route the window can no longer reach 36 m, and later ones would be
        // shorter still, so the search stops.
        if (samples[j].distance - samples[i].distance < kWindow * 0.9f) break;
        const Vector3 a = samples[i].tangent, b = samples[j].tangent;
        // Signed angle on the ground plane, ignoring slope: turning from +z to +x gives atan2(1,
        // 0) = 90 degrees, so a positive value is a right bend.
        const float turn = std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z) * ks::Mathf::Rad2Deg;
        if (std::abs(turn) < kTurn) continue;
        // Neighbouring samples see the same bend, so after one recorded at 100 m the next can
        // start no earlier than 160 m.
        if (!bends.empty() && samples[i].distance - bends.back().at < kApart) continue;
        bends.push_back({samples[i].distance, turn > 0.0f ? 1 : -1});
    }
    return bends;
}

// An empty list in the course simply adds no pieces of that kind; the bend signs have no list and
// are worked out from the route's shape.
void BuildCourseExtras(const CourseExtrasContext& context) {
    BuildCones(context);
    BuildRamps(context);
    BuildSections(context);
    BuildObstacles(context);
    BuildBlocks(context);
    BuildChevrons(context);
}

}  // namespace kickstand
