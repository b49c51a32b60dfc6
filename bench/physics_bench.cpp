// The cost of one physics tick of a scene like a ride through the city.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/wheel_collider.h"

namespace {

using namespace ks;

/// A body on wheels at these local (x, z) positions, driven round in a circle.
Rigidbody& CreateWheeled(World& w, const std::string& name, Vector3 at, float mass,
                         const std::vector<std::pair<float, float>>& wheels, float steer) {
    GameObject& root = w.CreateObject(name);
    root.transform().SetPosition(at);
    // The collider sits on a child raised by 0.4, so the box spans 0.15 to 0.65 above the root,
    // with the wheels at height 0.
    GameObject& chassis = w.CreateObject(name + "Chassis", &root.transform());
    chassis.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
    chassis.AddComponent<BoxCollider>().SetSize({1.2f, 0.5f, 2.5f});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(mass);
    int i = 0;
    for (const auto& [x, z] : wheels) {
        GameObject& wo = w.CreateObject(name + "Wheel" + std::to_string(i++), &root.transform());
        wo.transform().SetLocalPosition({x, 0.0f, z});
        WheelCollider& wheel = wo.AddComponent<WheelCollider>();
        wheel.radius = 0.35f;
        wheel.suspensionDistance = 0.25f;
        // The first two values grow with the mass, 5000 and 600 for the bike's 200 and 30000 and
        // 3600 for a car's 1200, so one pair of factors serves both.
        wheel.suspensionSpring = {mass * 25.0f, mass * 3.0f, 0.5f};
        // Wheels behind the root drive and those ahead of it steer, so the sign of z decides a
        // wheel's part.
        wheel.motorTorque = z < 0.0f ? 40.0f : 0.0f;
        wheel.steerAngle = z > 0.0f ? steer : 0.0f;
    }
    // Lies below the wheel centres to resist tipping, which matters most for the bike, as both its
    // wheels are at x = 0.
    body.SetCenterOfMass({0.0f, -0.5f, 0.0f});
    return body;
}

void BuildMixedScene(World& w) {
    GameObject& terrain = w.CreateObject("Terrain");
    // 256 samples spaced 2 apart span 510 units, so this shift puts the world origin near the
    // middle of the field.
    terrain.transform().SetPosition({-256.0f, 0.0f, -256.0f});
    TerrainHeights field;
    field.samplesX = field.samplesZ = 256;
    field.cellSizeX = field.cellSizeZ = 2.0f;
    // Heights are stored row by row, sample (x, z) at index z * 256 + x; swapping the loops would
    // transpose the ground.
    for (int z = 0; z < 256; ++z)
        for (int x = 0; x < 256; ++x)
            field.heights.push_back(0.3f * std::sin(x * 0.21f) * std::cos(z * 0.17f));
    terrain.AddComponent<TerrainCollider>().SetHeightField(std::move(field));

    // Starts at 1.5, above the highest possible ground of 0.3, and drops onto its wheels during
    // the warm-up frames.
    CreateWheeled(w, "Bike", {0.0f, 1.5f, 0.0f}, 200.0f, {{0.0f, 0.7f}, {0.0f, -0.7f}}, 8.0f);
    for (int c = 0; c < 4; ++c)
        CreateWheeled(w, "Car" + std::to_string(c), {20.0f * (c + 1), 1.5f, 10.0f}, 1200.0f,
                      {{-0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, 1.3f}, {0.8f, -1.3f}}, 10.0f);
    // Three layers of ten: box 23 is in column 3 of layer 2, at x = -24 and y = 3.2.
    for (int b = 0; b < 30; ++b) {
        GameObject& box = w.CreateObject("Box" + std::to_string(b));
        box.transform().SetPosition({-30.0f + 2.0f * (b % 10), 1.0f + 1.1f * (b / 10), -20.0f});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>().SetMass(5.0f);
    }
    // Centres are 10 apart and the boxes 4 wide, leaving gaps of 6, so the triggers never overlap
    // one another.
    for (int t = 0; t < 20; ++t) {
        GameObject& trigger = w.CreateObject("Trigger" + std::to_string(t));
        trigger.transform().SetPosition({-50.0f + 10.0f * t, 1.0f, 5.0f});
        auto& box = trigger.AddComponent<BoxCollider>();
        box.SetSize({4.0f, 3.0f, 4.0f});
        box.SetIsTrigger(true);
    }
}

// One physics tick: one two-wheeler, four cars, 30 boxes, 20 triggers, a 256 x 256 height field.
void BM_PhysicsTickMixedScene(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    world.LoadSceneNow("bench", BuildMixedScene);
    for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // settled, vectors at their size
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    const std::uint64_t before = bench::AllocationCount();
    // Calls the physics system directly, so the rest of a world frame is not timed.
    for (auto _ : state) physics.OnFixedStep(world, 0.02f);
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // The setting outlives this function, so leaving it off would silence whatever runs next.
    Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsTickMixedScene)->Unit(benchmark::kMicrosecond);

}  // namespace
