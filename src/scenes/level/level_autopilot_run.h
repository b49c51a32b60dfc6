#pragma once
// A mission ridden by the autopilot to its judgement: it hands the autopilot the chosen mission's
// course, and ends the run 1 s after the finish judged it (or at twice the loosest time), printing
// "mission=<ID> passed=<0|1> run_time=<s> time_to_beat=<s>[,<s>,<s>] objectives=<met>".

#include <array>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "missions/autopilot.h"
#include "missions/cargar_nivel1.h"
#include "missions/course.h"
#include "missions/level_mission_times.h"
#include "scenes/level/level_course_objects.h"

namespace kickstand {

/// What the last autopilot run found; the executable's exit code comes from it.
struct AutopilotVerdict {
    bool finished = false;
    bool passed = false;
    std::string line;
};
const AutopilotVerdict& LastAutopilotVerdict();

class LevelAutopilotRun final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelAutopilotRun"; }

    ks::Handle<CargarNivel1> setup;
    ks::Handle<MissionAutopilot> pilot;
    /// Per launcher index: the course and its objects, when built.
    std::array<std::optional<Course>, kLevelMissionCount> courses;
    std::array<CourseObjects, kLevelMissionCount> objects;
    LevelMissionTable times;

    void Start() override;
    void Update() override;

private:
    void End();
    std::optional<std::size_t> mission_;
    float elapsed_ = 0.0f;
    float judgedAt_ = -1.0f;
    float runTime_ = 0.0f;
    bool ended_ = false;
};

}  // namespace kickstand
