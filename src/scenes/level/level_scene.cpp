#include "scenes/level/level_scene.h"

#include <string>

#include "adverts/reiniciar_moto.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_settings.h"
#include "engine/render/spline.h"
#include "engine/ui/rect_transform.h"
#include "missions/autopilot.h"
#include "missions/cargar_nivel1.h"
#include "missions/level_mission_times.h"
#include "missions/level_missions.h"
#include "missions/level_retry.h"
#include "missions/level_start_poses.h"
#include "missions/magic_ui.h"
#include "missions/mission_catalogue.h"
#include "missions/numbered_finish.h"
#include "missions/obstacle_reset.h"
#include "progress/magic_coins.h"
#include "progress/magic_moto.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "scenes/level/level_autopilot_run.h"
#include "scenes/level/level_bikes.h"
#include "scenes/level/level_course_objects.h"
#include "scenes/level/level_course_roads.h"
#include "scenes/level/level_ground_objects.h"
#include "scenes/level/level_replay.h"
#include "scenes/level/level_ridden_bike.h"
#include "scenes/level/level_terrain.h"
#include "scenes/prefabs/adverts/advert_ui_kit.h"
#include "scenes/prefabs/adverts/level_adverts.h"
#include "scenes/prefabs/bike_setup.h"
#include "scenes/prefabs/pause_prefab.h"
#include "scenes/test_track/track_scenery.h"

namespace kickstand {

namespace {

LevelRunOptions& RunOptions() {
    static LevelRunOptions options;
    return options;
}

// The pair the level will ride, for the pause's entry cover: the motocross bike on its missions, the
// selected bike otherwise (as `LevelRiddenBike` settles it once the scene wakes).
int ExpectedRiddenBike() {
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        if (IsMotocrossMission(i) && SavedPrefs::GetInt(LoadFlagKey(i), 0) == 1) return kMotocrossBike;
    const int selected = SavedPrefs::GetInt(keys::kSelectMoto, 0);
    return selected >= 0 && selected < 4 ? selected : 0;
}

void BuildSharedRoads(ks::World& world, const LevelTerrainData& terrain, std::size_t count) {
    auto asphalt = ks::LitMaterial(ks::Color(1, 1, 1), 0.22f, ks::ProceduralTextures::Asphalt(256, false, 4));
    for (std::size_t i = 0; i < count && i < terrain.roads.size(); ++i) {
        const TerrainRoad& road = terrain.roads[i];
        ks::MeshBuilder::RibbonSettings s;
        s.profile = {{-road.width * 0.5f, 0.0f}, {road.width * 0.5f, 0.0f}};
        s.spacing = 2.0f;
        s.metresPerTile = 9.0f;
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
    const bool autopilot = RunOptions().autopilot;
    // The level set-up first, so its creation hook hides the unchosen courses before they wake.
    CargarNivel1& setup = world.CreateObject("CargarNivel").AddComponent<CargarNivel1>();

    BuildTrackAtmosphere(world);
    LevelTerrainData terrain = LoadLevelTerrain();
    const std::size_t sharedRoads = terrain.roads.size();
    const std::vector<Course> courses = LoadBuiltCourses();
    AddCourseRoads(terrain, courses);
    const LevelGround ground(terrain);
    BuildLevelGroundMesh(world, ground, terrain);
    BuildLevelGroundCollider(world, ground);
    BuildSharedRoads(world, terrain, sharedRoads);
    if (terrain.seaLevel) BuildSea(world, terrain, *terrain.seaLevel);
    // The Level is kilometres across: a thinner haze than the TestTrack's lets the coast show.
    ks::RenderSettings::Of(world).fogDensity = 0.0008f;

    ks::GameObject& ui = world.CreateObject(std::string(missions::kObstacleResetObject));
    ui.AddComponent<MagicUI>();
    ui.AddComponent<missions::PonerPosicionesObstaculos>();
    world.CreateObject(kMagicCoinsObject).AddComponent<MagicCoins>();
    // The level's advert half: "ADS", the restart button, the video offer.
    const LevelAdverts adverts = BuildLevelAdverts(world, advert_ui::MakeCanvas(world, "LevelAdverts", 5));
    // Below the coins and the first ride's controls card, above the mission's buttons.
    if (ks::Transform* panel = adverts.restart->transform().parent())
        panel->gameObject().GetComponent<ks::RectTransform>()->anchoredPosition = {-30.0f, -340.0f};

    LevelReplay& replay = AddLevelReplay(world);  // ahead of the bikes: it drives and reads their hub
    LevelBikes bikes = BuildLevelBikes(world, kLevelRestPoint, !autopilot);
    setup.Moto = bikes.moto[0];
    setup.Moto1 = bikes.moto[1];
    setup.Moto2 = bikes.moto[2];
    setup.Moto3 = bikes.moto[3];
    SelectMotoScr& selection = world.CreateObject("SelectMoto").AddComponent<SelectMotoScr>();
    selection.Moto = bikes.moto[0];
    selection.Cam = bikes.cam[0];
    selection.Moto1 = bikes.moto[1];
    selection.Cam1 = bikes.cam[1];
    selection.Moto2 = bikes.moto[2];
    selection.Cam2 = bikes.cam[2];
    selection.Moto3 = bikes.moto[3];
    selection.Cam3 = bikes.cam[3];
    // The stop zones and the autopilot follow whichever bike the selection wakes.
    LevelRiddenBike& ridden = world.CreateObject("RiddenBike").AddComponent<LevelRiddenBike>();
    ridden.pairs = bikes;
    ridden.setup = &setup;
    ridden.selection = &selection;
    const BikeSetup& riding = bikes.setups[0];
    WireLevelReplay(replay, bikes.hub, &setup, &ridden);
    const PausePrefab pause = BuildPausePrefab(
        world, {.camera = bikes.cam[static_cast<std::size_t>(ExpectedRiddenBike())], .hub = bikes.hub});
    // The run time and the times to beat hold the top centre: the pause button stands to their right.
    pause.pauseButton->GetComponent<ks::RectTransform>()->anchoredPosition = {400.0f, -30.0f};

    const LevelMissionTable times = LoadLevelMissionTimes();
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
        if (auto* zone = dynamic_cast<missions::NumberedFinish*>(objects.finishLine.get()); zone && zone->rb)
            ridden.stopZones.push_back(zone);
        if (ks::Handle<LevelRetry> retry = objects.canvas->GetComponent<LevelRetry>()) {
            retry->hub = bikes.hub;
            retry->startLine = objects.startLine;
            retry->finish = objects.finish;
            retry->obstacleReset = &ui;
            retry->restart = &adverts.restart->gameObject();
            retry->bikes.assign(bikes.moto.begin(), bikes.moto.end());
        }
        replay.objects[i] = objects, replay.loosest[i] = times[i].loosest(), replay.courses[i] = *course;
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
