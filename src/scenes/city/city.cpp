/*
 * Assembles the riding city: sky and sun, streets, lamps and crossings, the day cycle, traffic,
 * props, trees and the rider. One layout supplies sizes and counts, and results are handed down
 * the steps: the sun, building look and lamps reach the day cycle, and the crossings reach the
 * traffic rule, so the order of the builders matters. Traffic is shared out over its loops by
 * length first and topped up afterwards.
 */
#include "scenes/city/city.h"

#include <cmath>
#include <string>

#include "bike/keyboard_controls.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "rider/cameras/cam_switcher.h"
#include "scenes/city/camera_swap.h"
#include "scenes/city/car_crash.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_scatter.h"
#include "scenes/city/city_streets.h"
#include "scenes/city/city_traffic.h"
#include "scenes/city/sky_atmosphere.h"
#include "scenes/prefabs/bike_setup.h"
#include "scenes/prefabs/billboard_tree.h"
#include "scenes/prefabs/city_car.h"
#include "scenes/prefabs/street_props.h"
#include "world/car_engine.h"
#include "world/fly_camera.h"
#include "world/time_transition.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Quaternion;
using ks::Vector3;

// The sun is returned because the day cycle takes it over as its main light.
ks::Light& BuildSkyAndSun(ks::World& world) {
    ks::RenderSettings& rs = ks::RenderSettings::Of(world);
    rs.fog = true;
    rs.fogFromSky = true;
    rs.fogDensity = 0.009f;
    rs.shadowDistance = 50.0f;
    rs.shadowStrength = 0.75f;
    rs.skybox->SetColor("_DayTopColor", Color(0.2f, 0.43f, 0.8f));
    rs.skybox->SetColor("_DayHorizonColor", Color(0.84f, 0.86f, 0.86f));
    rs.skybox->SetColor("_NightTopColor", Color(0.01f, 0.015f, 0.05f));
    rs.skybox->SetColor("_NightHorizonColor", Color(0.07f, 0.08f, 0.16f));
    ks::GameObject& sunObject = world.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({48.0f, 30.0f, 0.0f});
    ks::Light& sun = sunObject.AddComponent<ks::Light>();
    sun.color = Color(1.0f, 0.92f, 0.78f);
    sun.intensity = 1.6f;
    sun.shadowSoftness = 1.5f;
    return sun;
}

// Works on objects made earlier, so the sun, streets and lamps must exist first. The sky it gets
// is the same skybox that BuildSkyAndSun coloured.
void BuildDayNight(ks::World& world, const CityLayout& l, ks::Light& sun, const BuildingsLook& buildings,
                   const std::vector<ks::Handle<ks::GameObject>>& lamps) {
    ks::GameObject& o = world.CreateObject("DayNight");
    TimeTransition& cycle = o.AddComponent<TimeTransition>();
    cycle.BuildingsMaterial = buildings.material;
    cycle.EmissionTexture = buildings.windows;
    cycle.EmmisionOn = Color(1.0f, 0.85f, 0.6f);
    cycle.mainLight = &sun;
    cycle.minLightIntensity = l.minSunIntensity;
    cycle.maxLightIntensity = l.maxSunIntensity;
    cycle.FadeTime = l.fadeTime;
    cycle.Interval = l.interval;
    cycle.sky = ks::RenderSettings::Of(world).skybox;
    cycle.LightControledObjects = lamps;
    o.AddComponent<SkyAtmosphere>();
}

// Builds the rule, its loops, the waypoint objects and then the cars, since a car needs the path
// object of its loop and is listed in the rule together with that loop's index.
void BuildTraffic(ks::World& world, const CityLayout& l,
                  const std::vector<ks::Handle<TrafficLightControl>>& crossings) {
    // The rule decides before the cars drive: it ticks first.
    CityTrafficRule& rule = world.CreateObject("Traffic").AddComponent<CityTrafficRule>();
    rule.crossings = crossings;
    rule.tuning = l.traffic;
    rule.cruiseKmh = l.car.maxSpeedKmh;
    rule.bounds = l.grid.halfSize;
    float total = 0.0f;
    for (const CityLoopSpec& spec : l.traffic.loops) {
        rule.loops.push_back(BuildLoop(l, spec));
        total += rule.loops.back().length;
    }
    const Color paints[] = {Color(0.75f, 0.12f, 0.1f),  Color(0.12f, 0.3f, 0.7f), Color(0.9f, 0.9f, 0.88f),
                            Color(0.15f, 0.15f, 0.17f), Color(0.95f, 0.7f, 0.1f), Color(0.2f, 0.5f, 0.3f)};
    std::vector<CityCarLook> looks;
    for (const Color& c : paints) looks.push_back(MakeCityCarLook(c));

    std::vector<ks::Handle<ks::Transform>> paths;
    for (std::size_t li = 0; li < rule.loops.size(); ++li) {
        ks::GameObject& path = world.CreateObject("CarPath" + std::to_string(li));
        const CityLoop& loop = rule.loops[li];
        for (std::size_t w = 0; w < loop.waypoints.size(); ++w) {
            ks::GameObject& node = world.CreateObject("Waypoint" + std::to_string(w), &path.transform());
            node.transform().SetPosition(loop.waypoints[w]);
        }
        paths.emplace_back(&path.transform());
    }

    // Cars spread along each loop by its share of the lane length, on straights, clear of each other;
    // what a crowded loop cannot take the others do.
    std::vector<Vector3> placed;
    int made = 0;
    // Tries to put the wanted number of cars on loop li and stops early when the waypoints run out
    // or the overall total is reached; made and placed carry over between calls.
    auto place = [&](std::size_t li, int wanted) {
        const CityLoop& loop = rule.loops[li];
        const int n = static_cast<int>(loop.waypoints.size());
        int put = 0;
        const int stride = std::max(1, n / std::max(wanted, 1));
        for (int k = 0; k < n && put < wanted && made < l.traffic.cars; ++k) {
            // A new lap round the loop shifts by one waypoint: with 60 waypoints and 6 wanted, k
            // from 0 to 5 gives 0, 10 and so on up to 50, and k of 6 gives 1 rather than 0 again.
            const int i = (k * stride + k / std::max(n / stride, 1)) % n;
            if (loop.inTurn[static_cast<std::size_t>(i)] || loop.turnStarts[static_cast<std::size_t>(i)])
                continue;
            const Vector3 at = loop.waypoints[static_cast<std::size_t>(i)];
            bool clear = true;
            // The list holds the cars of all loops, so this also keeps cars apart where two loops
            // run close together.
            for (const Vector3& q : placed) clear = clear && Vector3::Distance(q, at) > 14.0f;
            if (!clear) continue;
            const int next = (i + 1) % n;
            Vector3 ahead = loop.waypoints[static_cast<std::size_t>(next)] - at;
            // Flattened so that a height difference between waypoints does not tilt the car.
            ahead.y = 0.0f;
            CarEngine& car =
                BuildCityCar(world, "TrafficCar" + std::to_string(made),
                             looks[static_cast<std::size_t>(made) % looks.size()], l.car, *paths[li],
                             at + Vector3{0.0f, 0.05f, 0.0f}, Quaternion::LookRotation(ahead.normalized()));
            // The car stands on waypoint i and already faces the next one, so that is the one it
            // must aim for.
            car.currectNode = next;
            rule.cars.push_back({&car, static_cast<int>(li)});
            placed.push_back(at);
            ++put;
            ++made;
        }
        return put;
    };
    // 20 cars and a loop with 300 of 1200 units of lane give 5. Rounded shares may add up to more
    // or less than the total: the test on made cuts off a surplus, and the second pass makes up a
    // shortfall as far as there is room.
    for (std::size_t li = 0; li < rule.loops.size(); ++li)
        place(li, static_cast<int>(std::lround(l.traffic.cars * rule.loops[li].length / total)));
    for (std::size_t li = 0; li < rule.loops.size() && made < l.traffic.cars; ++li)
        place(li, l.traffic.cars - made);
}

// The built count runs through both stages, so plaza props come out of the same total and the
// kinds keep rotating on the sidewalks.
void BuildProps(ks::World& world, const CityLayout& l) {
    const StreetPropLook look = MakeStreetPropLook();
    const float hw = l.grid.roadWidth * 0.5f;
    CityScatter rng{0xb175u};
    int built = 0;
    // A dozen in the plaza, clear of the start, the rest on sidewalks just behind the kerb.
    for (int i = 0; i < l.props && i < 12; ++i, ++built) {
        // Steps of 30 degrees on a circle of radius 22 whose centre is moved 4 along z: the prop
        // at the half turn stands at z -18, while the bike starts at z -11.
        const float a = static_cast<float>(i) / 12.0f * 6.2831853f;
        const Vector3 at{std::sin(a) * 22.0f, l.grid.kerbHeight, std::cos(a) * 22.0f + 4.0f};
        BuildStreetProp(world, look, static_cast<StreetPropKind>(i % 3), at, a * 57.3f,
                        l.minVelocityToDestroy);
    }
    // The cap ends the search even if too many spots are refused; the streets then have fewer
    // props.
    for (int attempt = 0; built < l.props && attempt < 2000; ++attempt) {
        const bool alongZ = rng.Next() < 0.5f;
        const auto& lines = alongZ ? l.grid.roadsX : l.grid.roadsZ;
        const float line =
            lines[static_cast<std::size_t>(rng.Next() * static_cast<float>(lines.size())) % lines.size()];
        const float side = rng.Next() < 0.5f ? -1.0f : 1.0f;
        const float run = rng.Range(-l.grid.halfSize + 10.0f, l.grid.halfSize - 10.0f);
        bool nearCrossing = false;
        // The position along the street is compared with the roads that cross it: with roads 10
        // wide, spots less than 13 from a crossing road's centre line are refused.
        for (float cross : alongZ ? l.grid.roadsZ : l.grid.roadsX)
            nearCrossing = nearCrossing || std::abs(cross - run) < hw + 8.0f;
        if (nearCrossing) continue;
        const float off = line + side * (hw + 1.6f);
        const Vector3 at =
            alongZ ? Vector3{off, l.grid.kerbHeight, run} : Vector3{run, l.grid.kerbHeight, off};
        BuildStreetProp(world, look, static_cast<StreetPropKind>(built % 3), at, alongZ ? 0.0f : 90.0f,
                        l.minVelocityToDestroy);
        ++built;
    }
}

void BuildTrees(ks::World& world, const CityLayout& l) {
    const BillboardTreeLook look = MakeBillboardTreeLook();
    CityScatter rng{0x7ee5u};
    for (int i = 0; i < l.trees; ++i) {
        // Two rings round the plaza, leaving the middle free to ride.
        const bool outer = i % 2 == 0;
        // Trees alternate between the rings while the angle keeps advancing: 40 trees step by 9
        // degrees, so 18 within a ring, each shifted by up to about 3.
        const float a = static_cast<float>(i) / static_cast<float>(std::max(l.trees, 1)) * 6.2831853f +
                        rng.Range(-0.05f, 0.05f);
        const float r = outer ? 37.0f : 30.0f;
        BuildBillboardTree(world, look, {std::sin(a) * r, l.grid.kerbHeight, std::cos(a) * r},
                           rng.Range(0.85f, 1.25f));
    }
}

// The crash test goes on the bike's root and both camera helpers on the camera object, whose
// transform CameraSwap reads when flight begins.
void BuildRider(ks::World& world) {
    BikeSetupOptions options;
    options.position = {0.0f, 1.0f, -11.0f};
    // Drawn only as far as the fog lets anything be seen.
    options.cameraFarClip = 210.0f;
    const BikeSetup setup = BuildBikeSetup(world, options);
    CarCrash& crash = setup.rig.root->AddComponent<CarCrash>();
    crash.bike = setup.rig.bike;

    FlyCamera& fly = setup.cameraObject->AddComponent<FlyCamera>();
    fly.moveSpeed = 0.5f;
    fly.lookSpeed = 3.0f;
    // Flight starts switched off, which CameraSwap reads as riding, so the first press of C starts
    // flying.
    fly.SetEnabled(false);
    CameraSwap& swap = setup.cameraObject->AddComponent<CameraSwap>();
    swap.chase = setup.chase;
    swap.fly = &fly;
    swap.hub = setup.hub;
    swap.keyboard = setup.hub->GetComponent<keyboardControls>();
}

}  // namespace

void BuildCity(ks::World& world) {
    const CityLayout& layout = LoadCityLayout();
    ks::Light& sun = BuildSkyAndSun(world);
    const BuildingsLook buildings = BuildCityStreets(world, layout);
    const std::vector<ks::Handle<ks::GameObject>> lamps = BuildCityLamps(world, layout);
    const std::vector<ks::Handle<TrafficLightControl>> crossings = BuildCityCrossings(world, layout);
    BuildDayNight(world, layout, sun, buildings, lamps);
    BuildTraffic(world, layout, crossings);
    BuildProps(world, layout);
    BuildTrees(world, layout);
    BuildRider(world);
    // Pause: the riding scenes' pause prefab (pause button, panel, BackAndroidSceneCity) goes here.
}

// Nothing is built here: the registry is given the function, not its result.
void RegisterCity(ks::SceneRegistry& scenes) {
    scenes.Register(kCityScene, BuildCity);
}

}  // namespace kickstand
