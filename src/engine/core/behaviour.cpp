/*
 * Keeps a behaviour's unfinished routines and its named operations, each in a vector. A routine
 * runs once when started and is stored only if it still has work; ResumeRoutines later runs the
 * stored ones that are ready and drops the finished. Operations are found by a linear search, and
 * registering a name again replaces the old one.
 */
#include "engine/core/behaviour.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ks {

void Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return;
    routine.resume();  // exceptions reach the hook that started it
    if (!routine.done()) routines_.push_back(std::move(routine));
}

void Behaviour::ResumeRoutines(double scaledTime, double realTime, long long frameCount) {
    // Index loop: a routine may start another one while it runs.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!routines_[i].ready(scaledTime, realTime, frameCount)) continue;
        // Run from a local, because a routine that starts another can make routines_ reallocate
        // under it. If the routine clears the list through StopAllCoroutines, the size check below
        // keeps it from being put back.
        Routine current = std::move(routines_[i]);
        try {
            current.resume();
        } catch (...) {
            world().ReportHookFailure(*this, "routine", std::current_exception());
            continue;  // the routine that threw ends
        }
        if (!current.done() && i < routines_.size()) routines_[i] = std::move(current);
    }
    // A routine that finished or threw leaves a moved-from entry, so this sweep relies on done()
    // being true for those too.
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

void Behaviour::RegisterOperation(std::string name, Operation op) {
    for (auto& [n, existing] : operations_) {
        if (n == name) {
            existing = std::move(op);
            return;
        }
    }
    operations_.emplace_back(std::move(name), std::move(op));
}

bool Behaviour::CallOperation(std::string_view name, const std::string& argument) {
    for (auto& [n, op] : operations_) {
        if (n == name) {
            op(argument);
            return true;
        }
    }
    return false;
}

bool Behaviour::HasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const auto& p) { return p.first == name; });
}

}  // namespace ks
