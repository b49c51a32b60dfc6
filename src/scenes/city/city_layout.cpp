/*
 * Turns the City's JSON text into a checked layout, and each loop description into the lane path
 * that cars drive. ParseCityLayout starts from built-in values and overwrites them field by field,
 * so a bad entry costs only that entry; the grid is read before the loops because ReadLoop checks
 * them against its roads. LoadCityLayout does this once and hands out the same layout from then
 * on. BuildLoop uses the layout's grid and spacing to lay waypoints, turns and stop lines, and
 * finishes by linking waypoints to the stop line that comes next.
 */
#include "scenes/city/city_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace kickstand {

namespace {

using ks::Vector3;

constexpr const char* kCityFile = "city.json";
/// (m) right turns stay in the near corner; left turns cross the road and swing wider.
constexpr float kRightTurnRadius = 8.0f;
constexpr float kLeftTurnRadius = 10.0f;
// Six pieces make seven points per turn, both ends included.
constexpr int kTurnPieces = 6;

// Tested as v > 0 so that NaN fails along with zero and negatives. Callers lean on a result above
// zero: BuildLoop divides by waypointSpacing, and BuildCityLamps steps by lampSpacing in a loop
// that a step of zero would never end.
float Positive(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v > 0.0f) return v;
    r.AddError(key, "must be positive");
    return fallback;
}

// A missing key keeps the fallback silently, while a bad list is rejected whole. The rising order
// matters later: BuildLoop reverses the list for sides driven toward lower coordinates, and Spans
// in city_streets.cpp takes the gaps between neighbouring roads as blocks.
std::vector<float> Lines(const ks::JsonReader& r, std::string_view key, std::vector<float> fallback) {
    if (!r.Has(key)) return fallback;
    std::vector<float> out;
    for (const ks::JsonReader& e : r.Array(key)) out.push_back(e.AsNumber());
    for (std::size_t i = 1; i < out.size(); ++i)
        if (!(out[i] > out[i - 1])) {
            r.AddError(key, "must rise from one road to the next");
            return fallback;
        }
    if (out.size() < 2) {
        r.AddError(key, "needs at least two roads");
        return fallback;
    }
    return out;
}

bool OnLine(const std::vector<float>& lines, float v) {
    for (float l : lines)
        if (std::abs(l - v) < 0.01f) return true;
    return false;
}

// Reports through ok whether the loop can be used; on false the caller drops the returned spec.
// With the default roads, x from -50 to 150 passes, 150 to -50 fails the order test, and -50 to 60
// fails OnLine.
CityLoopSpec ReadLoop(const ks::JsonReader& r, const CityGrid& grid, bool& ok) {
    CityLoopSpec s;
    const std::vector<ks::JsonReader> x = r.Array("x"), z = r.Array("z");
    ok = x.size() == 2 && z.size() == 2;
    if (!ok) {
        r.AddError("", "needs \"x\" and \"z\" ranges of two road lines each");
        return s;
    }
    s.x0 = x[0].AsNumber();
    s.x1 = x[1].AsNumber();
    s.z0 = z[0].AsNumber();
    s.z1 = z[1].AsNumber();
    s.clockwise = r.Bool("clockwise", true);
    ok = s.x0 < s.x1 && s.z0 < s.z1 && OnLine(grid.roadsX, s.x0) && OnLine(grid.roadsX, s.x1) &&
         OnLine(grid.roadsZ, s.z0) && OnLine(grid.roadsZ, s.z1);
    if (!ok) r.AddError("", "its ranges must run low to high along roads of the grid");
    return s;
}

std::vector<CityLoopSpec> DefaultLoops() {
    return {{-50, 50, -50, 50, true},      {-50, 50, -50, 50, false},  {-150, 150, -150, 150, true},
            {-150, 150, -150, 150, false}, {-150, 50, -50, 150, true}, {-50, 150, -150, 50, true},
            {-150, 50, -150, 50, false},   {-50, 150, -50, 150, false}};
}

}  // namespace

// The index counts through roadsZ first. With four roads each way, crossing 6 has 6 / 4 = 1 and 6
// % 4 = 2, so it lies at x = -50, z = 50. The index must be within 0 to CrossingCount() - 1.
Vector3 CityLayout::Crossing(int index) const {
    const int nz = static_cast<int>(grid.roadsZ.size());
    return {grid.roadsX[static_cast<std::size_t>(index / nz)], 0.0f,
            grid.roadsZ[static_cast<std::size_t>(index % nz)]};
}

int CityLayout::CrossingAt(float x, float z) const {
    for (int i = 0; i < CrossingCount(); ++i) {
        const Vector3 c = Crossing(i);
        if (std::abs(c.x - x) < 0.01f && std::abs(c.z - z) < 0.01f) return i;
    }
    return -1;
}

CityLayout ParseCityLayout(std::string_view text, std::string_view source) {
    CityLayout l;
    // CityTraffic's own loop list starts empty, so the defaults go in before the first early
    // return.
    l.traffic.loops = DefaultLoops();
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; building the City from its built-in layout");
        return l;
    }
    const ks::JsonReader r(*doc, std::string(source));
    if (auto g = r.FindObject("grid")) {
        l.grid.roadsX = Lines(*g, "roadsX", l.grid.roadsX);
        l.grid.roadsZ = Lines(*g, "roadsZ", l.grid.roadsZ);
        l.grid.halfSize = Positive(*g, "halfSize", l.grid.halfSize);
        l.grid.roadWidth = Positive(*g, "roadWidth", l.grid.roadWidth);
        l.grid.sidewalkWidth = Positive(*g, "sidewalkWidth", l.grid.sidewalkWidth);
        l.grid.kerbHeight = Positive(*g, "kerbHeight", l.grid.kerbHeight);
        l.grid.laneOffset = Positive(*g, "laneOffset", l.grid.laneOffset);
    }
    if (auto c = r.FindObject("car")) {
        l.car.mass = Positive(*c, "mass", l.car.mass);
        l.car.maxMotorTorque = Positive(*c, "maxMotorTorque", l.car.maxMotorTorque);
        l.car.maxBrakeTorque = Positive(*c, "maxBrakeTorque", l.car.maxBrakeTorque);
        l.car.maxSpeedKmh = Positive(*c, "maxSpeedKmh", l.car.maxSpeedKmh);
        l.car.maxSteerAngle = Positive(*c, "maxSteerAngle", l.car.maxSteerAngle);
        l.car.turnSpeed = Positive(*c, "turnSpeed", l.car.turnSpeed);
        l.car.sensorLength = Positive(*c, "sensorLength", l.car.sensorLength);
    }
    if (auto t = r.FindObject("traffic")) {
        l.traffic.cars = t->Int("cars", l.traffic.cars);
        // Zero cars is accepted; a negative count goes back to the struct's default.
        if (l.traffic.cars < 0) {
            t->AddError("cars", "must not be negative");
            l.traffic.cars = CityTraffic{}.cars;
        }
        l.traffic.cornerKmh = Positive(*t, "cornerKmh", l.traffic.cornerKmh);
        l.traffic.cornerZone = Positive(*t, "cornerZone", l.traffic.cornerZone);
        l.traffic.gap = Positive(*t, "gap", l.traffic.gap);
        l.traffic.walkingKmh = Positive(*t, "walkingKmh", l.traffic.walkingKmh);
        l.traffic.stuckSeconds = Positive(*t, "stuckSeconds", l.traffic.stuckSeconds);
        l.traffic.waypointSpacing = Positive(*t, "waypointSpacing", l.traffic.waypointSpacing);
        if (t->Has("loops")) {
            std::vector<CityLoopSpec> loops;
            for (const ks::JsonReader& loop : t->Array("loops")) {
                bool ok = false;
                const CityLoopSpec s = ReadLoop(loop, l.grid, ok);
                if (ok) loops.push_back(s);
            }
            // Bad loops are dropped one by one; if none is left, the built-in ones stay.
            if (!loops.empty()) l.traffic.loops = loops;
        }
    }
    // Compared only after both sections are read, since either one may have changed its side of
    // the rule. A gap of 3 m with a 4 m sensor becomes 12 m.
    if (l.traffic.gap <= l.car.sensorLength) {
        r.AddError("traffic.gap", "must be longer than car.sensorLength, so cars brake before they swerve");
        l.traffic.gap = l.car.sensorLength * 3.0f;
    }
    if (auto li = r.FindObject("lights")) {
        l.lightTime = Positive(*li, "lightTime", l.lightTime);
        l.transitionTime = Positive(*li, "transitionTime", l.transitionTime);
    }
    if (auto d = r.FindObject("dayNight")) {
        l.fadeTime = Positive(*d, "fadeTime", l.fadeTime);
        l.interval = Positive(*d, "interval", l.interval);
        l.minSunIntensity = Positive(*d, "minSunIntensity", l.minSunIntensity);
        l.maxSunIntensity = Positive(*d, "maxSunIntensity", l.maxSunIntensity);
    }
    if (auto p = r.FindObject("props")) {
        l.props = p->Int("count", l.props);
        l.minVelocityToDestroy = p->Int("minVelocityToDestroy", l.minVelocityToDestroy);
    }
    if (auto t = r.FindObject("trees")) l.trees = t->Int("count", l.trees);
    if (auto lamps = r.FindObject("lamps")) l.lampSpacing = Positive(*lamps, "spacing", l.lampSpacing);
    r.LogErrors();
    return l;
}

const CityLayout& LoadCityLayout() {
    // A function-local static runs the lambda on the first call only, so later edits to the file
    // have no effect until the program restarts, and the returned reference stays valid.
    static const CityLayout layout = [] {
        ks::Result<std::string> text = ks::Resources::ReadText(kCityFile);
        if (!text) {
            ks::Log::Error(text.error() + "; building the City from its built-in layout");
            CityLayout fallback;
            fallback.traffic.loops = DefaultLoops();
            return fallback;
        }
        return ParseCityLayout(*text, kCityFile);
    }();
    return layout;
}

// Takes the four sides in driving order; each adds its straight from a to b, then the turn at b
// toward c. The waypoints thus form one ring, in which the last turn's end leads into the first
// straight. The default inner clockwise loop gets 5 straight and 7 turn points a side, 48 in all.
CityLoop BuildLoop(const CityLayout& layout, const CityLoopSpec& spec) {
    std::vector<Vector3> corners{
        {spec.x0, 0, spec.z0}, {spec.x0, 0, spec.z1}, {spec.x1, 0, spec.z1}, {spec.x1, 0, spec.z0}};
    // Keeping the first corner and swapping the second and fourth drives the same rectangle the
    // other way round.
    if (!spec.clockwise) corners = {corners[0], corners[3], corners[2], corners[1]};
    const float o = layout.grid.laneOffset, h = kCarOriginHeight;
    // With 12 m roads this is 8 m back from the crossing's centre, a little short of the bar that
    // BuildCityStreets paints at 7.2 m. Change the two together.
    const float stopBack = layout.grid.roadWidth * 0.5f + 2.0f;
    auto right = [](Vector3 d) { return Vector3{d.z, 0.0f, -d.x}; };
    auto dirOf = [](Vector3 a, Vector3 b) { return (b - a).normalized(); };

    CityLoop loop;
    const int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) {
        const Vector3 a = corners[static_cast<std::size_t>(i)],
                      b = corners[static_cast<std::size_t>((i + 1) % n)],
                      c = corners[static_cast<std::size_t>((i + 2) % n)];
        const Vector3 d1 = dirOf(a, b), d2 = dirOf(b, c), r1 = right(d1), r2 = right(d2);
        const Vector3 lift{0.0f, h, 0.0f};
        // The turn at b: lanes meet at p; right turns are tighter than left ones, which cross the road.
        const bool rightTurn = Vector3::Dot(d2, r1) > 0.5f;
        const float radius = rightTurn ? kRightTurnRadius : kLeftTurnRadius;
        // Offsetting the corner to the right of both directions gives the point where the two
        // lanes' centre lines meet. Driving +z and then +x through (-50, 50) with a 3 m offset
        // gives (-47, 47); the 8 m right turn then runs from (-47, 39) to (-39, 47).
        const Vector3 p = b + r1 * o + r2 * o;
        const Vector3 turnStart = p - d1 * radius, turnEnd = p + d2 * radius;
        // The straight from the previous turn's end to this turn's start.
        const Vector3 prevP =
            a + right(dirOf(corners[static_cast<std::size_t>((i + n - 1) % n)], a)) * o + r1 * o;
        const bool prevRight =
            Vector3::Dot(d1, right(dirOf(corners[static_cast<std::size_t>((i + n - 1) % n)], a))) > 0.5f;
        // Must equal the turnEnd worked out for the previous side, hence the same corner point and
        // the same choice of radius; otherwise the path would jump between turn and straight.
        const Vector3 from = prevP + d1 * (prevRight ? kRightTurnRadius : kLeftTurnRadius);
        const float run = Vector3::Distance(from, turnStart);
        // On the default inner clockwise loop the run is 78 m, and 78 / 15 rounds up to 6 pieces
        // of 13 m.
        const int pieces = std::max(1, static_cast<int>(std::ceil(run / layout.traffic.waypointSpacing)));
        // Both ends are left out because the turns add them; a doubled point would leave two
        // waypoints at zero distance.
        for (int k = 1; k < pieces; ++k) {
            loop.waypoints.push_back(from + (turnStart - from) * (static_cast<float>(k) / pieces) + lift);
            loop.turnStarts.push_back(false);
            loop.inTurn.push_back(false);
        }
        // Stop lines at every crossing this side passes, in driving order, the turn's crossing last.
        const bool alongX = std::abs(d1.x) > 0.5f;
        std::vector<float> along;
        for (float line : alongX ? layout.grid.roadsX : layout.grid.roadsZ) {
            const float startOn = alongX ? a.x : a.z, endOn = alongX ? b.x : b.z;
            const float sign = endOn > startOn ? 1.0f : -1.0f;
            // The crossing at a is left out, as it belongs to the side before, and the one at b is
            // kept. A side from -150 to 150 gets -50, 50 and 150.
            if ((line - startOn) * sign > 0.01f && (endOn - line) * sign > -0.01f) along.push_back(line);
        }
        if (alongX ? d1.x < 0 : d1.z < 0) std::reverse(along.begin(), along.end());
        for (float line : along) {
            const Vector3 centre = alongX ? Vector3{line, 0, a.z} : Vector3{a.x, 0, line};
            const int crossing = layout.CrossingAt(centre.x, centre.z);
            if (crossing < 0) continue;
            loop.stops.push_back({centre + r1 * o - d1 * stopBack, d1, crossing, alongX});
        }
        // The turn as a curve through p, from its start to its end.
        for (int k = 0; k <= kTurnPieces; ++k) {
            const float t = static_cast<float>(k) / kTurnPieces;
            const Vector3 q = turnStart * ((1 - t) * (1 - t)) + p * (2 * t * (1 - t)) + turnEnd * (t * t);
            loop.waypoints.push_back(q + lift);
            loop.turnStarts.push_back(k == 0);
            loop.inTurn.push_back(k > 0);
        }
    }
    // For each stop line the first waypoint past it; a car driving to a waypoint meets next the line
    // whose first waypoint past it comes soonest from there.
    const int count = static_cast<int>(loop.waypoints.size());
    // Holds a waypoint index for each stop line, parallel to loop.stops.
    std::vector<int> past(loop.stops.size(), 0);
    for (std::size_t s = 0; s < loop.stops.size(); ++s) {
        float nearest = 1e9f;
        for (int i = 0; i < count; ++i) {
            const Vector3 d = loop.waypoints[static_cast<std::size_t>(i)] - loop.stops[s].position;
            const float along = Vector3::Dot(d, loop.stops[s].direction);
            Vector3 side = d - loop.stops[s].direction * along;
            side.y = 0.0f;
            // The sideways limit keeps out waypoints on the loop's other sides, which may also lie
            // ahead of the line. Height is ignored because waypoints are lifted and stop lines are
            // not.
            if (along > 0.0f && side.magnitude() < 2.5f && along < nearest) {
                nearest = along;
                past[s] = i;
            }
        }
    }
    loop.nextStop.assign(static_cast<std::size_t>(count), -1);
    for (int node = 0; node < count; ++node) {
        int bestAhead = count + 1;
        for (std::size_t s = 0; s < past.size(); ++s) {
            // Counts waypoints forward around the ring; adding count before the second % keeps the
            // result from going negative. With 48 waypoints, from 47 to 2 is 3 ahead. Zero means
            // the car is driving to the first point past the line, so that line still counts as
            // next.
            const int ahead = ((past[s] - node) % count + count) % count;
            if (ahead < bestAhead) {
                bestAhead = ahead;
                loop.nextStop[static_cast<std::size_t>(node)] = static_cast<int>(s);
            }
        }
    }
    for (std::size_t i = 0; i < loop.waypoints.size(); ++i)
        loop.length += Vector3::Distance(loop.waypoints[i], loop.waypoints[(i + 1) % loop.waypoints.size()]);
    return loop;
}

}  // namespace kickstand
