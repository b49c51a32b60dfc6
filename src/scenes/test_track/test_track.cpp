/*
 * Assembles the riding scene from one shared layout: atmosphere, ground, walls, surfaces, scenery,
 * obstacles, then the bike and the pause controls. The ground's samples feed both the drawn mesh
 * and the collider, so the wheels meet the surface that is seen. A separate preparation step can
 * start the slow work before the build.
 */
#include "scenes/test_track/test_track.h"

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/procedural_textures.h"
#include "scenes/prefabs/bike_setup.h"
#include "scenes/prefabs/collider_parts.h"
#include "scenes/prefabs/pause_prefab.h"
#include "scenes/prefabs/ramp.h"
#include "scenes/prefabs/shop_bike_look.h"
#include "scenes/prefabs/traffic_cone.h"
#include "scenes/test_track/track_bounds.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"
#include "scenes/test_track/track_scenery.h"

namespace kickstand {

namespace {

void BuildObstacles(ks::World& world, const TrackGround& ground) {
    const TrackLayout& layout = ground.layout();
    auto rampMaterial = std::make_shared<ks::Material>("Lit");
    rampMaterial->SetColor(ks::Color(0.95f, 0.78f, 0.2f));
    rampMaterial->SetFloat("_Glossiness", 0.25f);
    int n = 0;
    for (const RampPlacement& r : layout.ramps) {
        const std::string name = "Ramp" + std::to_string(++n);
        // The layout's y is an offset above the ground under the ramp's position: with ground at 2
        // m and y at 0, the ramp is placed at 2 m.
        const ks::Vector3 at =
            r.position + ks::Vector3{0.0f, ground.HeightAt(r.position.x, r.position.z), 0.0f};
        BuildRamp(world, name.c_str(), {r.width, r.height, r.length}, at, r.yaw, rampMaterial);
    }
    const ConeLook cone = MakeConeLook();
    // Cones run along z from the first one at a fixed height, without asking the ground, so the
    // line belongs on level terrain.
    for (int i = 0; i < layout.coneCount; ++i)
        BuildTrafficCone(world, cone, layout.firstCone + ks::Vector3{0.0f, 0.03f, layout.coneSpacing * i},
                         i + 1);
}

}  // namespace

void BuildTestTrack(ks::World& world) {
    const TrackLayout& layout = TestTrackLayout();
    const TrackGround ground(layout);
    BuildTrackAtmosphere(world);
    GroundMade made = TakeGround(ground);
    // The mesh only reads the samples, while the tiles are handed over. The collider takes the
    // samples next, so it must come second; after it, made holds nothing to rely on.
    BuildGroundMesh(world, ground, made.samples, std::move(made.tiles));
    BuildGroundCollider(world, ground, std::move(made.samples));
    BuildTrackBounds(world, layout);
    BuildTrackSurfaces(world, ground);
    BuildTrackScenery(world, ground);
    BuildObstacles(world, ground);

    BikeSetupOptions bike;
    bike.position = layout.start;
    // Marks on the drawn road, above the kerbs too, not under them.
    bike.skidMarks.lift = kRoadSurfaceLift + 0.01f;
    // The bike the player picked in the garage.
    bike.look = SelectedBikeLook();
    const BikeSetup setup = BuildBikeSetup(world, bike);
    // Needs the camera and hub that the bike setup returns, so it follows it.
    BuildPausePrefab(world, {.camera = setup.cameraObject, .hub = setup.hub});
}

void PrepareTestTrack() {
    PrepareGroundMesh();
    PrepareTrackSurfaces();
}

void RegisterTestTrack(ks::SceneRegistry& scenes) {
    // Registers the preparation beside the build, so the scene system has both under one name.
    scenes.Register(kTestTrackScene, BuildTestTrack, PrepareTestTrack);
}

}  // namespace kickstand
