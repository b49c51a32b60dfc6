#include "scenes/level/level_course_roads.h"

#include "engine/render/spline.h"

namespace kickstand {

std::vector<Course> LoadBuiltCourses() {
    std::vector<Course> out;
    for (const char* id : kBuiltCourses)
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
        for (const ks::SplineSample& s : ks::Spline(c.route).SampleByDistance(4.0f))
            road.points.push_back(s.position);
        terrain.roads.push_back(std::move(road));
    }
}

}  // namespace kickstand
