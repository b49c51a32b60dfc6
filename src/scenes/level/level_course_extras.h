#pragma once
// What lies along a course between its starting line and its finish: cones, jump ramps, fenced
// sections (`Section1`), movable obstacles (`InitialPosition`), the block of missions 14-16 with the
// trigger that raises it, chevron boards on the outside of every sharp bend.

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/spline.h"
#include "missions/course.h"

namespace ks {
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

namespace missions {
class FinishLine;
}

struct CourseExtrasContext {
    ks::World& world;
    const Course& course;
    /// The route sampled every metre.
    const std::vector<ks::SplineSample>& samples;
    /// The course's track object, parent of everything built.
    ks::Transform& root;
    /// Shown by a cone hit.
    ks::Handle<ks::GameObject> conePanel;
    /// Block members: the finish that shows the block.
    ks::Handle<missions::FinishLine> finish;
};

/// A bend the chevrons announce: where it starts and which way it turns.
struct CourseBend {
    float at = 0.0f;
    /// +1 to the right, -1 to the left.
    int direction = 1;
};

/// The bends turning more than 35 degrees within 40 m, at least 60 m apart.
std::vector<CourseBend> FindCourseBends(const std::vector<ks::SplineSample>& samples);

void BuildCourseExtras(const CourseExtrasContext& context);

}  // namespace kickstand
