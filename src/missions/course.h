#pragma once
// A mission's course as data (data/level/courses/<id>.json): the route the road follows from the start
// pose to the finish, the road's width, where the starting line and the finish stand, and what lies
// along the way (ramps, cones, fenced sections, movable obstacles, blocks, the gates of a T mission).
// Places along the route are distances from the route's first point (m).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector3.h"

namespace kickstand {

/// How the mission ends.
enum class FinishKind {
    /// A line across the road, judged as the bike passes.
    Line,
    /// A zone the bike must stand still in.
    StopZone,
    /// A T mission's finish, lowered once the last gate is passed.
    Lift,
};

/// A wedge to jump from, rising along the route.
struct CourseRamp {
    float at = 0.0f;
    /// Sideways from the centre line, positive to the right (m).
    float offset = 0.0f;
    float width = 4.0f, length = 7.0f, height = 1.2f;
    /// The speed to take it at (m/s).
    float speed = 12.0f;
};

struct CourseCone {
    float at = 0.0f;
    float offset = 0.0f;
};

/// A stretch whose fences show while the bike rides it (`Section1`).
struct CourseSection {
    float from = 0.0f, to = 0.0f;
};

/// A movable obstacle that the retry puts back (`InitialPosition`).
struct CourseObstacle {
    float at = 0.0f;
    float offset = 0.0f;
    ks::Vector3 size{1.0f, 1.0f, 1.0f};
    /// kg.
    float mass = 20.0f;
};

/// A block raised across the road by a trigger the bike passes after the start (missions 14-16).
struct CourseBlock {
    float at = 0.0f;
    float triggerAt = 0.0f;
};

struct Course {
    /// The mission: "1" ... "16", "T1" ... "T9".
    std::string mission;
    /// Centre line points (x, road height, z); the first is under the start pose, the last is the finish.
    std::vector<ks::Vector3> route;
    /// m.
    float roadWidth = 10.0f;
    /// The starting line ("Linea de Salida..."), this far along the route (3-15 m).
    float startLineAt = 8.0f;
    FinishKind finish = FinishKind::Line;
    std::vector<CourseRamp> ramps;
    std::vector<CourseCone> cones;
    std::vector<CourseSection> sections;
    std::vector<CourseObstacle> obstacles;
    std::vector<CourseBlock> blocks;
    /// T missions: `C0` ... `Cn` in route order; the last is the key checkpoint that lowers the finish.
    std::vector<float> gates;
};

/// The number of gates of T1 ... T9 (26, 16, 27, 11, 11, 18, 16, 29, 24); empty for numbered missions.
std::optional<int> GateCount(std::string_view mission);

/// Parses a course; errors name the source and the field. Nullopt when the course cannot be ridden.
std::optional<Course> ParseCourse(std::string_view text, std::string_view source);
/// data/level/courses/<mission>.json; a missing or broken file is logged.
std::optional<Course> LoadCourse(std::string_view mission);

}  // namespace kickstand
