#pragma once
// The mission components a course object carries, picked by the mission's numbers at run time: the
// families are templates over the member, so the scene adds the member its course needs.

#include <utility>

#include "engine/core/game_object.h"
#include "missions/checkpoint.h"
#include "missions/finish_lift.h"
#include "missions/numbered_finish.h"
#include "missions/run_timer.h"
#include "missions/scored_finish.h"
#include "missions/start_trigger.h"

namespace kickstand {

namespace detail {

template <int... I>
missions::RunTimer& AddStartLine(ks::GameObject& o, int component, std::integer_sequence<int, I...>) {
    missions::RunTimer* timer = nullptr;
    ((component == I + 1 ? (o.AddComponent<missions::StartCronoOf<I + 1>>(),
                            timer = &o.AddComponent<missions::CronoOf<I + 1>>())
                         : timer),
     ...);
    return *timer;
}

template <int... I>
missions::NumberedFinish& AddNumbered(ks::GameObject& o, int component, std::integer_sequence<int, I...>) {
    missions::NumberedFinish* f = nullptr;
    ((component == I + 1 ? (f = &o.AddComponent<missions::MetaOf<I + 1>>()) : f), ...);
    return *f;
}

template <int... I>
missions::ScoredFinish& AddScored(ks::GameObject& o, int k, std::integer_sequence<int, I...>) {
    missions::ScoredFinish* f = nullptr;
    ((k == I + 1 ? (f = &o.AddComponent<missions::ScoredMetaOf<I + 17>>()) : f), ...);
    return *f;
}

template <int... I>
missions::FinishLift& AddLift(ks::GameObject& o, int k, std::integer_sequence<int, I...>) {
    missions::FinishLift* f = nullptr;
    ((k == I + 1 ? (f = &o.AddComponent<missions::CCOf<I + 1>>()) : f), ...);
    return *f;
}

template <int... I>
missions::KeyCheckpoint& AddKey(ks::GameObject& o, int k, std::integer_sequence<int, I...>) {
    missions::KeyCheckpoint* f = nullptr;
    ((k == I + 1 ? (f = &o.AddComponent<missions::CheckpointOf<I + 1>>()) : f), ...);
    return *f;
}

}  // namespace detail

/// The start trigger and run timer of mission component 1 ... 25 (`StartCrono…`, `Crono…`).
inline missions::RunTimer& AddStartLineComponents(ks::GameObject& o, int component) {
    return detail::AddStartLine(o, component, std::make_integer_sequence<int, 25>{});
}
/// `Meta1` ... `Meta16`.
inline missions::NumberedFinish& AddNumberedFinish(ks::GameObject& o, int component) {
    return detail::AddNumbered(o, component, std::make_integer_sequence<int, 16>{});
}
/// `Meta17` ... `Meta25` for Tk, k = 1 ... 9.
inline missions::ScoredFinish& AddScoredFinish(ks::GameObject& o, int k) {
    return detail::AddScored(o, k, std::make_integer_sequence<int, 9>{});
}
/// `CC1` ... `CC9`.
inline missions::FinishLift& AddFinishLift(ks::GameObject& o, int k) {
    return detail::AddLift(o, k, std::make_integer_sequence<int, 9>{});
}
/// `Checkpoint1` ... `Checkpoint9`.
inline missions::KeyCheckpoint& AddKeyCheckpoint(ks::GameObject& o, int k) {
    return detail::AddKey(o, k, std::make_integer_sequence<int, 9>{});
}

}  // namespace kickstand
