/*
 * Watches one autopilot mission and keeps its verdict for the exit code. Start hands over the
 * course or gives up, Update waits for the finish line to judge, and End compares the time, prints
 * the result and quits the world. The verdict lives in a static, so it can be read without this
 * component.
 */
#include "scenes/level/level_autopilot_run.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "missions/numbered_finish.h"
#include "missions/scored_finish.h"

namespace kickstand {

namespace {

AutopilotVerdict& Verdict() {
    static AutopilotVerdict verdict;
    return verdict;
}

// Judged in the hundredths the labels show, as the finishes judge.
float Hundredths(float seconds) {
    // A run of 60.004 s becomes 60.00 and still meets a limit of 60 s.
    return std::round(seconds * 100.0f) / 100.0f;
}

}  // namespace

const AutopilotVerdict& LastAutopilotVerdict() {
    return Verdict();
}

void LevelAutopilotRun::Start() {
    // Clears the previous result, so a run that gives up cannot report an old pass.
    Verdict() = {};
    mission_ = setup ? setup->chosen() : std::nullopt;
    if (!mission_ || !courses[*mission_]) {
        ks::Log::Error(mission_ ? "autopilot: mission " + std::string(LevelMissionId(*mission_)) +
                                      " has no course yet"
                                : "autopilot: no mission chosen (use --mission ID)");
        // With no mission, End skips the times and the printed line: the run counts as finished
        // but not passed.
        mission_.reset();
        End();
        return;
    }
    pilot->SetCourse(*courses[*mission_]);
}

void LevelAutopilotRun::Update() {
    if (ended_ || !mission_) return;
    elapsed_ += ks::Time::deltaTime();
    const CourseObjects& o = objects[*mission_];
    // judgedAt_ starts at -1, so the time is taken once, on the first frame the finish reports 1.
    if (judgedAt_ < 0.0f && o.finishLine && o.finishLine->MetaCruzada == 1) {
        judgedAt_ = elapsed_;
        if (auto* n = dynamic_cast<missions::NumberedFinish*>(o.finishLine.get())) runTime_ = n->TiempoB;
        if (auto* s = dynamic_cast<missions::ScoredFinish*>(o.finishLine.get())) runTime_ = s->TiempoB;
    }
    // With a loosest time of 60 s, a run nobody judges ends at 120 s.
    if ((judgedAt_ >= 0.0f && elapsed_ - judgedAt_ >= 1.0f) || elapsed_ >= 2.0f * times[*mission_].loosest())
        End();
}

void LevelAutopilotRun::End() {
    ended_ = true;
    AutopilotVerdict& v = Verdict();
    v.finished = true;
    if (mission_) {
        const LevelMissionTimes& t = times[*mission_];
        const bool judged = judgedAt_ >= 0.0f;
        int met = 0;
        // Limits of 60, 50 and 40 s with a run of 48 s give two objectives met.
        for (float limit : t.timeToBeat)
            if (judged && Hundredths(runTime_) <= Hundredths(limit)) ++met;
        // A numbered mission passes on its one time, a T mission on its first objective.
        v.passed = judged && Hundredths(runTime_) <= Hundredths(t.loosest());
        std::string toBeat;
        for (std::size_t j = 0; j < t.timeToBeat.size(); ++j)
            toBeat += (j ? "," : "") + ks::FormatF0(t.timeToBeat[j]);
        v.line = "mission=" + std::string(LevelMissionId(*mission_)) + " passed=" + (v.passed ? "1" : "0") +
                 " run_time=" + ks::FormatF(judged ? runTime_ : elapsed_) + " time_to_beat=" + toBeat +
                 " objectives=" + std::to_string(met);
        std::printf("%s\n", v.line.c_str());
        std::fflush(stdout);
    }
    world().Quit();
}

}  // namespace kickstand
