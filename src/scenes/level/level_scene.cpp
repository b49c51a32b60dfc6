/*
 * Assembles the Level scene from its data: terrain and courses are loaded first, then the ground,
 * roads and sea are built, then the bikes, and last each mission's objects. The CargarNivel1
 * component collects the results, one Canvas and Pista pair per mission plus the four bikes.
 * References to the bike are first filled from the first set-up, and LevelRiddenBike replaces them
 * when the scene starts. The run options are one process-wide value, read when a build begins.
 */
#include "scenes/level/level_scene.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "engine/render/spline.h"
#include "missions/autopilot.h"
#include "missions/cargar_nivel1.h"
#include "missions/level_mission_times.h"
#include "missions/level_retry.h"
#include "missions/level_start_poses.h"
#include "missions/magic_ui.h"
#include "missions/mission_catalogue.h"
#include "missions/numbered_finish.h"
#include "missions/obstacle_reset.h"
#include "progress/magic_coins.h"
#include "scenes/level/level_autopilot_run.h"
#include "scenes/level/level_bikes.h"
#include "scenes/level/level_course_objects.h"
#include "scenes/level/level_course_roads.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/level/level_ridden_bike.h"
#include "scenes/level/level_terrain.h"
#include "scenes/prefabs/bike_setup.h"
#include "scenes/test_track/track_scenery.h"

namespace kickstand {

namespace {

// A function-local static is created on first use, so the options can be set before any scene
// exists and last from one build to the next.
LevelRunOptions& RunOptions() {
    static LevelRunOptions options;
    return options;
}

// Takes the finishes' interstitial requests until the advert component lives on "ADS"; in this game
// those requests have no effect.
class InterstitialStandIn final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "InterstitialStandIn"; }
    void Awake() override {
        // An empty handler gives the request a receiver that does nothing.
        RegisterOperation(std::string(missions::kShowInterstitial), [](const std::string&) {});
    }
};

void BuildSharedRoads(ks::World& world, const LevelTerrainData& terrain, std::size_t count) {
    auto asphalt = ks::LitMaterial(ks::Color(1, 1, 1), 0.22f, ks::ProceduralTextures::Asphalt(256, false, 4));
    // The count limits the loop to the roads that were in the terrain file; those added for the
    // courses come later in the list and get no mesh here.
    for (std::size_t i = 0; i < count && i < terrain.roads.size(); ++i) {
        const TerrainRoad& road = terrain.roads[i];
        ks::MeshBuilder::RibbonSettings s;
        // The cross-section is centred on the road's line: a width of 8 runs from -4 to 4.
        s.profile = {{-road.width * 0.5f, 0.0f}, {road.width * 0.5f, 0.0f}};
        s.spacing = 2.0f;
        s.metresPerTile = 9.0f;
        // The ground is shaped to the same heights as the road's points, so the ribbon is raised 3
        // cm to keep the two surfaces from coinciding.
        s.lift = 0.03f;
        ks::GameObject& o = world.CreateObject("Road " + road.name);
        o.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Ribbon(ks::Spline(road.points), s), asphalt)
            .castShadows = false;
    }
}

// One sheet of water at sea level over the whole extent; the ground above it hides it.
void BuildSea(ks::World& world, const LevelTerrainData& terrain, float level) {
    auto water = ks::LitMaterial(ks::Color(0.16f, 0.42f, 0.62f), 0.8f);
    ks::GameObject& sea = world.CreateObject("Sea");
    sea.transform().SetPosition(
        {(terrain.xMin + terrain.xMax) * 0.5f, level, (terrain.zMin + terrain.zMax) * 0.5f});
    // The extra 2000 m carries the water 1000 m past each edge: an extent from -1000 to 3000 gets
    // a sheet 6000 m wide about its middle at 1000.
    sea.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Plane({terrain.xMax - terrain.xMin + 2000.0f,
                                                               terrain.zMax - terrain.zMin + 2000.0f}),
                                       water)
        .castShadows = false;
}

}  // namespace

void SetLevelRunOptions(const LevelRunOptions& options) {
    RunOptions() = options;
}

const LevelRunOptions& CurrentLevelRunOptions() {
    return RunOptions();
}

void BuildLevel(ks::World& world) {
    // Read once here, so a later SetLevelRunOptions affects the next build and not this one.
    const bool autopilot = RunOptions().autopilot;
    // The level set-up first, so its creation hook hides the unchosen courses before they wake.
    CargarNivel1& setup = world.CreateObject("CargarNivel").AddComponent<CargarNivel1>();

    BuildTrackAtmosphere(world);
    LevelTerrainData terrain = LoadLevelTerrain();
    // Taken before AddCourseRoads changes the list, as BuildSharedRoads needs the number of roads
    // from the file alone.
    const std::size_t sharedRoads = terrain.roads.size();
    const std::vector<Course> courses = LoadBuiltCourses();
    AddCourseRoads(terrain, courses);
    // Made only after the course roads are in the terrain, because the constructor computes every
    // height at once; a road added later would not shape the ground.
    const LevelGround ground(terrain);
    BuildLevelGroundMesh(world, ground);
    BuildLevelGroundCollider(world, ground);
    BuildSharedRoads(world, terrain, sharedRoads);
    if (terrain.seaLevel) BuildSea(world, terrain, *terrain.seaLevel);
    // The Level is kilometres across: a thinner haze than the TestTrack's lets the coast show.
    ks::RenderSettings::Of(world).fogDensity = 0.0008f;

    // Kept as a local because each mission's retry below is given this object as its obstacle
    // reset.
    ks::GameObject& ui = world.CreateObject(std::string(missions::kObstacleResetObject));
    ui.AddComponent<MagicUI>();
    ui.AddComponent<missions::PonerPosicionesObstaculos>();
    world.CreateObject(kMagicCoinsObject).AddComponent<MagicCoins>();
    world.CreateObject(std::string(missions::kAdsObject)).AddComponent<InterstitialStandIn>();

    LevelBikes bikes = BuildLevelBikes(world, kLevelRestPoint, !autopilot);
    setup.Moto = bikes.moto[0];
    setup.Moto1 = bikes.moto[1];
    setup.Moto2 = bikes.moto[2];
    setup.Moto3 = bikes.moto[3];
    // The stop zones and the autopilot follow whichever bike the selection wakes.
    LevelRiddenBike& ridden = world.CreateObject("RiddenBike").AddComponent<LevelRiddenBike>();
    ridden.bikes = bikes.moto;
    // The first bike's set-up stands in for the ridden one during the build; which bike is awake
    // is settled later.
    const BikeSetup& riding = bikes.setups[0];

    const LevelMissionTable times = LoadLevelMissionTimes();
    // Stays null unless the autopilot rides, and the mission loop tests it before filling in the
    // run.
    LevelAutopilotRun* run = nullptr;
    if (autopilot) {
        MissionAutopilot& pilot = world.CreateObject("Autopilot").AddComponent<MissionAutopilot>();
        pilot.hub = bikes.hub;
        pilot.bike = riding.rig.bike;
        ridden.pilot = &pilot;
        run = &world.CreateObject("AutopilotRun").AddComponent<LevelAutopilotRun>();
        run->setup = &setup;
        run->pilot = &pilot;
        run->times = times;
    }
    for (std::size_t i = 0; i < kLevelMissionCount; ++i) {
        // Courses are matched by mission name and not by position, so the file may list them in
        // any order or leave some out. If a name occurs twice, the last one is used.
        const std::string id(LevelMissionId(i));
        const Course* course = nullptr;
        for (const Course& c : courses)
            if (c.mission == id) course = &c;
        if (!course) {
            // Courses of the second part: empty until they are built.
            setup.missions[i].Canvas = &world.CreateObject("Canvas" + id);
            setup.missions[i].Pista = &world.CreateObject("Pista" + id);
            continue;
        }
        const CourseObjects objects = BuildLevelCourse(world, *course, times[i], riding.rig.body);
        // Only a finish of the NumberedFinish type that was already given a body is listed, so
        // LevelRiddenBike::Start does not put a body into a zone built without one.
        if (auto* zone = dynamic_cast<missions::NumberedFinish*>(objects.finishLine.get()); zone && zone->rb)
            ridden.stopZones.push_back(zone);
        if (ks::Handle<LevelRetry> retry = objects.canvas->GetComponent<LevelRetry>()) {
            retry->hub = bikes.hub;
            retry->startLine = objects.startLine;
            retry->finish = objects.finish;
            retry->obstacleReset = &ui;
            // The retry gets all four bikes, since the selection has not yet settled which one is
            // ridden.
            retry->bikes.assign(bikes.moto.begin(), bikes.moto.end());
        }
        setup.missions[i].Canvas = objects.canvas;
        setup.missions[i].Pista = objects.pista;
        if (run) {
            run->courses[i] = *course;
            run->objects[i] = objects;
        }
    }
}

void RegisterLevel(ks::SceneRegistry& scenes) {
    scenes.Register(kLevelScene, BuildLevel);
}

}  // namespace kickstand
