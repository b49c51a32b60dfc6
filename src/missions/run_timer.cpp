/*
 * Counts the time of a run and shows it, driven by two flags copied from other components. Start
 * looks up the start trigger and the finish; Update refreshes both flags before it touches the
 * clock, so a change of run state takes effect in the same tick that reads it. FindRunTimer is how
 * a finish gets hold of the timer for its mission.
 */
#include "missions/run_timer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "missions/mission_time.h"

namespace kickstand::missions {

namespace {

std::string Finish(const Mission& m) {
    return std::string(m.finish);
}

}  // namespace

void RunTimer::Start() {
    StartTrigger* start = FindStartTrigger(gameObject(), mission_);
    if (checks_ == TimerChecks::KeepStartTrigger) {
        // Returning here also skips the search for the finish, so CruzoMeta1 stays empty for this
        // member.
        if (!start) {
            ks::Log::Error("Crono10: 未找到StartCrono10组件。");
            return;
        }
        keptStartTrigger_ = start;
    } else if (checks_ == TimerChecks::SearchFinishAgain && !start) {
        ks::Log::Error("StartCrono17 组件未找到！");
    }
    if (start) StartCronoB = start->IniciarCrono;
    if (FindFinish(checks_ != TimerChecks::None)) MetaCruzadaB = CruzoMeta1->MetaCruzada;
}

bool RunTimer::FindFinish(bool log) {
    Mt1 = world().Find(mission_.finish);
    if (!Mt1) {
        if (!log) return false;
        if (checks_ == TimerChecks::KeepStartTrigger)
            ks::Log::Error("Crono10: 找不到名为'" + Finish(mission_) + "'的GameObject。");
        else
            ks::Log::Error("找不到名为 '" + Finish(mission_) + "' 的对象！");
        return false;
    }
    CruzoMeta1 = FindFinishLine(*Mt1, mission_);
    if (!CruzoMeta1) {
        if (!log) return false;
        const std::string component(mission_.finishComponent);
        if (checks_ == TimerChecks::KeepStartTrigger)
            ks::Log::Error("Crono10: '" + Finish(mission_) + "'对象上未找到" + component + "组件。");
        else
            ks::Log::Error("'" + Finish(mission_) + "' 对象上未找到 " + component + " 组件！");
        return false;
    }
    return true;
}

void RunTimer::Update() {
    StartTrigger* start = checks_ == TimerChecks::KeepStartTrigger ? keptStartTrigger_.get()
                                                                   : FindStartTrigger(gameObject(), mission_);
    if (start) StartCronoB = start->IniciarCrono;
    // Passes false because a search repeated on each tick would otherwise log on each tick.
    if (!CruzoMeta1 && checks_ == TimerChecks::SearchFinishAgain) FindFinish(false);
    if (CruzoMeta1) MetaCruzadaB = CruzoMeta1->MetaCruzada;

    // A run state other than 0 or 1 leaves the time as it was.
    if (StartCronoB == 1) {
        Tiempo += ks::Time::deltaTime();
        Show(" " + TimeText(Tiempo));
    } else if (StartCronoB == 0) {
        Tiempo = 0.0f;
        Show(TimeText(Tiempo));
    }
    // Must come last, since it overwrites the text the branch above has just shown.
    if (MetaCruzadaB == 1) Show(kHiddenTime);
}

void RunTimer::Show(std::string text) {
    if (TextTime) TextTime->text = std::move(text);
}

// Missions are compared by address, so a copy of the mission would match nothing; the first match
// not marked for destruction wins.
RunTimer* FindRunTimer(const ks::GameObject& line, const Mission& mission) {
    // Walks the components in place, no list.
    for (const auto& c : line.components())
        if (auto* found = dynamic_cast<RunTimer*>(c.get());
            found && !found->destroyPending() && &found->mission() == &mission)
            return found;
    return nullptr;
}

}  // namespace kickstand::missions
