/*
 * Encloses the track with four box colliders that have no mesh. The ground rectangle is shrunk by
 * the inset to find the inner faces, and each wall is placed outward from there.
 */
#include "scenes/test_track/track_bounds.h"

#include "engine/core/world.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {

namespace {

// Tall enough that no jump clears them, thick enough that no tick at top speed passes through.
constexpr float kWallHeight = 400.0f;
constexpr float kWallThickness = 20.0f;
// Inside the edge, where the mountains still stand under the wall.
constexpr float kInset = 15.0f;

}  // namespace

void BuildTrackBounds(ks::World& world, const TrackLayout& layout) {
    const GroundRect& g = layout.ground;
    const float xMin = g.xMin + kInset, xMax = g.xMax - kInset;
    const float zMin = g.zMin + kInset, zMax = g.zMax - kInset;
    const float midX = (xMin + xMax) * 0.5f, midZ = (zMin + zMax) * 0.5f;
    // A wall thickness is added at both ends so that neighbouring walls overlap at the corners and
    // leave no gap. For a ground from -100 to 100, the inner faces are at -85 and 85 and the span
    // is 170 + 40 = 210.
    const float spanX = xMax - xMin + 2.0f * kWallThickness, spanZ = zMax - zMin + 2.0f * kWallThickness;
    const float half = kWallThickness * 0.5f;

    ks::GameObject& edge = world.CreateObject("TrackEdge");
    struct Wall {
        const char* name;
        ks::Vector3 centre;
        ks::Vector3 size;
    };
    // Centres sit half a thickness beyond the inner faces. At y = 0 the walls reach 200 m up and
    // 200 m down.
    const Wall walls[] = {
        {"TrackEdge_North", {midX, 0.0f, zMax + half}, {spanX, kWallHeight, kWallThickness}},
        {"TrackEdge_South", {midX, 0.0f, zMin - half}, {spanX, kWallHeight, kWallThickness}},
        {"TrackEdge_East", {xMax + half, 0.0f, midZ}, {kWallThickness, kWallHeight, spanZ}},
        {"TrackEdge_West", {xMin - half, 0.0f, midZ}, {kWallThickness, kWallHeight, spanZ}},
    };
    for (const Wall& wall : walls) {
        ks::GameObject& object = world.CreateObject(wall.name, &edge.transform());
        object.transform().SetPosition(wall.centre);
        ColliderParts::AddBox(object, wall.size);
    }
}

}  // namespace kickstand
