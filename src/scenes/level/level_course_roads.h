#pragma once
// Every built course's route becomes a road of the Level's ground, at the height its points give.

#include <string_view>
#include <vector>

#include "missions/course.h"
#include "scenes/level/level_terrain.h"

namespace kickstand {

/// The missions whose courses the Level holds: those with a file in data/level/courses/, in the
/// catalogue's order.
std::vector<std::string_view> BuiltCourseIds();

/// The built courses that load; a broken one is logged and left out.
std::vector<Course> LoadBuiltCourses();
/// Adds each course's route as a road of its width.
void AddCourseRoads(LevelTerrainData& terrain, const std::vector<Course>& courses);

}  // namespace kickstand
