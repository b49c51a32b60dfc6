/*
 * Finds the missions that have a course file, loads those courses and lays their routes into the
 * terrain data as roads. Terrain roads are appended, so calling the last step twice with the same
 * courses would add them twice.
 */
#include "scenes/level/level_course_roads.h"

#include <filesystem>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/spline.h"
#include "missions/mission_catalogue.h"

namespace kickstand {

std::vector<std::string_view> BuiltCourseIds() {
    std::vector<std::string_view> ids;
    for (const missions::Mission& m : missions::kMissions) {
        const auto path = ks::Resources::Resolve("level/courses/" + std::string(m.id) + ".json");
        // The error code overload makes a failed file query count as no file instead of throwing.
        std::error_code ec;
        if (path && std::filesystem::is_regular_file(*path, ec)) ids.push_back(m.id);
    }
    return ids;
}

std::vector<Course> LoadBuiltCourses() {
    std::vector<Course> out;
    for (const std::string_view id : BuiltCourseIds())
        if (std::optional<Course> c = LoadCourse(id)) out.push_back(std::move(*c));
    return out;
}

void AddCourseRoads(LevelTerrainData& terrain, const std::vector<Course>& courses) {
    for (const Course& c : courses) {
        // The road follows the curve the bike rides, not the corners of its control points.
        TerrainRoad road;
        road.name = "course " + c.mission;
        road.width = c.roadWidth;
        road.shoulder = 8.0f;
        // Points every 4 m approximate the curve; a larger step would cut the inside of tight
        // bends.
        for (const ks::SplineSample& s : ks::Spline(c.route).SampleByDistance(4.0f))
            road.points.push_back(s.position);
        terrain.roads.push_back(std::move(road));
    }
}

}  // namespace kickstand
