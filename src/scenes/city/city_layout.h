#pragma once
// The City's layout and tuning, read from data/city.json: the street grid, the car tuning, the
// traffic loops (turned into lane waypoints, turns and stop lines here), the lights, the day-night
// cycle and how many props and trees there are. Bad fields are logged with the file and field, and
// keep their defaults.

#include <string_view>
#include <vector>

#include "engine/core/vector3.h"

namespace kickstand {

struct CityGrid {
    /// Centre lines of the roads running along z (their x) and along x (their z) (m).
    std::vector<float> roadsX{-150.0f, -50.0f, 50.0f, 150.0f};
    std::vector<float> roadsZ{-150.0f, -50.0f, 50.0f, 150.0f};
    /// The ground reaches this far from the centre each way (m).
    float halfSize = 200.0f;
    float roadWidth = 12.0f;
    float sidewalkWidth = 4.0f;
    float kerbHeight = 0.15f;
    /// A lane's centre, right of the road's centre line (m).
    float laneOffset = 3.0f;
};

struct CityCarTuning {
    float mass = 1200.0f;           // kg
    float maxMotorTorque = 420.0f;  // N m on each front wheel
    float maxBrakeTorque = 950.0f;  // N m on each rear wheel
    float maxSpeedKmh = 45.0f;
    float maxSteerAngle = 40.0f;  // degrees
    float turnSpeed = 5.0f;       // 1/s
    float sensorLength = 4.0f;    // m
};

struct CityLoopSpec {
    float x0 = -50.0f, x1 = 50.0f, z0 = -50.0f, z1 = 50.0f;
    /// Seen from above: right turns at every corner.
    bool clockwise = true;
};

/// A stop line on a loop: cars stop short of it while their road's green is off.
struct StopLine {
    ks::Vector3 position;
    /// The direction of travel across it.
    ks::Vector3 direction;
    int crossing = 0;
    /// Travel along x (the x-direction road's lights) rather than along z.
    bool alongX = false;
};

/// One closed loop as cars drive it: lane waypoints at car-origin height, which of them start a turn,
/// and its stop lines in driving order.
struct CityLoop {
    std::vector<ks::Vector3> waypoints;
    /// Per waypoint: the first point of a turn; a point within a turn.
    std::vector<bool> turnStarts;
    std::vector<bool> inTurn;
    std::vector<StopLine> stops;
    /// Per waypoint: the stop line a car driving to it meets next (an index into stops, -1 without).
    std::vector<int> nextStop;
    float length = 0.0f;
};

struct CityTraffic {
    int cars = 40;
    float cornerKmh = 20.0f;
    float cornerZone = 24.0f;
    float gap = 14.0f;
    float walkingKmh = 6.0f;
    float stuckSeconds = 60.0f;
    float waypointSpacing = 15.0f;
    std::vector<CityLoopSpec> loops;
};

struct CityLayout {
    CityGrid grid;
    CityCarTuning car;
    CityTraffic traffic;
    float lightTime = 12.0f;
    float transitionTime = 3.0f;
    float fadeTime = 40.0f;
    float interval = 70.0f;
    float minSunIntensity = 0.06f;
    float maxSunIntensity = 1.6f;
    int props = 60;
    int minVelocityToDestroy = 3;
    int trees = 32;
    float lampSpacing = 50.0f;

    /// Crossings in order: every roadsX with every roadsZ, x outer.
    ks::Vector3 Crossing(int index) const;
    int CrossingCount() const { return static_cast<int>(grid.roadsX.size() * grid.roadsZ.size()); }
    /// The index of the crossing at these centre lines, or -1.
    int CrossingAt(float x, float z) const;
};

/// Height of a traffic car's origin above the road when it stands on its wheels (m).
inline constexpr float kCarOriginHeight = 0.55f;

CityLayout ParseCityLayout(std::string_view text, std::string_view source);
/// data/city.json; a missing or unreadable file gives the built-in layout, logged.
const CityLayout& LoadCityLayout();

/// A loop's lane waypoints, turns and stop lines.
CityLoop BuildLoop(const CityLayout& layout, const CityLoopSpec& spec);

}  // namespace kickstand
